#pragma once
// ComponentPell: the base of the scene scripts built on the view framework. A script lists
// its bindable fields once (BindableFields); AutoSetGoPropertyPell fills every listed field
// whose name contains "ui_" with the component of the field's type on the descendant object
// (hidden ones included, the script's own object too) named like the field without "ui_".
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/OrvaneHelper.h"
#include "engine/GameObject.h"
#include "engine/Lookup.h"

class ComponentPell;

/// One bindable field: its name and how to fill it from a candidate object.
struct PellField {
    const char* name;
    /// Stores the candidate's component of the field's type in the field; false when the
    /// object has none (or the field's type is not a component).
    bool (*bind)(ComponentPell& self, eng::GameObject* candidate);
    /// Empties the field.
    void (*clear)(ComponentPell& self);
};

class ComponentPell : public OrvaneHelper {
public:
    /// The object the script treats as its root (set by MyStart).
    eng::GameObject* gameobj = nullptr;

    void MyStart(eng::GameObject* obj) { gameobj = obj; }
    /// Binds `target`'s "ui_" fields (see above). A field nothing matches is logged as an
    /// error: the field name, ". is not find in ", the class name (and told to the lookup hook
    /// of engine/Lookup.h with the asking line).
    void AutoSetGoPropertyPell(ComponentPell& target, eng::AskedAt where = {});

    /// The script's bindable fields, declared once by each class.
    virtual std::span<const PellField> BindableFields() const { return {}; }

    /// A PellField for `member` of class Self (a pointer to a component type binds; any
    /// other type never finds anything).
    template <class Self, class T, T* Self::*Member>
    static constexpr PellField Field(const char* name) {
        return PellField{name,
                         [](ComponentPell& self, eng::GameObject* candidate) -> bool {
                             if constexpr (std::is_base_of_v<eng::Component, T>) {
                                 T* c = candidate->GetComponent<T>();
                                 if (!c) return false;
                                 static_cast<Self&>(self).*Member = c;
                                 return true;
                             } else {
                                 (void)self;
                                 (void)candidate;
                                 return false;
                             }
                         },
                         [](ComponentPell& self) { static_cast<Self&>(self).*Member = nullptr; }};
    }
};

/// Declares a bindable field entry: PELL_FIELD(RandomPrizeView, ui_SpeakText).
#define PELL_FIELD(Self, member) \
    ComponentPell::Field<Self, std::remove_pointer_t<decltype(Self::member)>, &Self::member>(#member)
