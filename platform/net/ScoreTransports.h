#pragma once
// The score service's wire of this platform: a worker thread with an HTTP client on the
// desktop (platform/net/HttpScoreTransport.cpp), the browser's fetch in the page
// (platform/web/FetchScoreTransport.cpp).
#include <memory>
#include <string>

#include "services/ScoreTransport.h"

/// Requests to the service at `address` ("http://host:port" or "https://host"; the page also
/// takes "" or a path for its own site). A bad address answers every request with status 0.
std::shared_ptr<ScoreTransport> MakeScoreTransport(const std::string& address);
