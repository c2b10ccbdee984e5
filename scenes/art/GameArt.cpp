/*
 * Gathers the interface images, then the feature characters, into one picture book.
 */
#include "scenes/art/GameArt.h"

namespace borough {

eng::PictureBook GameArt() {
    eng::PictureBook book;
    art::AddInterfaceArt(book);
    art::AddFeatureArt(book);
    return book;
}

}  // namespace borough
