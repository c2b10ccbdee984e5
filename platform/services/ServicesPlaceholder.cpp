// Service backends (ads, analytics, notifications, rating, leaderboard) join this folder.
namespace borough {
int ServicesBackendVersion() { return 1; }
}  // namespace borough
