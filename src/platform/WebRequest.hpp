#pragma once
// Fetching a short plain text from the web. The transfer runs off the main
// thread; the caller polls done() once a frame and takes the result on the main
// thread. Dropping a request cancels it.
#include <memory>
#include <string>
#include <string_view>

namespace rh {

struct WebText {
    bool ok = false;
    std::string text;   // the body when ok
    std::string error;  // why not, when not ok
};

class WebTextRequest {
public:
    virtual ~WebTextRequest() = default;
    virtual bool done() const = 0;
    // The result once done (then empty).
    virtual WebText take() = 0;
};

class WebFetch {
public:
    virtual ~WebFetch() = default;
    // Whether the device has any network reachability at all.
    virtual bool reachable() = 0;
    virtual std::unique_ptr<WebTextRequest> get_text(std::string_view url) = 0;
};

}  // namespace rh
