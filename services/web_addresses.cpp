// The web addresses as process-wide settings.
#include "services/web_addresses.h"

namespace {

struct Addresses {
    std::string developer = WebAddresses::kDefaultDeveloperUrl;
    std::string store = WebAddresses::kDefaultStoreUrl;
    std::string privacy = WebAddresses::kDefaultPrivacyUrl;
};

// The one shared instance is built from the defaults on the first call. The getters hand out
// references into it, so a caller that keeps one sees later changes.
Addresses& addresses() {
    static Addresses current;
    return current;
}

} // namespace

const std::string& WebAddresses::developerUrl() { return addresses().developer; }
const std::string& WebAddresses::storeUrl() { return addresses().store; }
const std::string& WebAddresses::privacyUrl() { return addresses().privacy; }

void WebAddresses::setDeveloperUrl(const std::string& url) { addresses().developer = url; }
void WebAddresses::setStoreUrl(const std::string& url) { addresses().store = url; }
void WebAddresses::setPrivacyUrl(const std::string& url) { addresses().privacy = url; }

// Assigns over the existing object, so references handed out earlier stay valid and read the
// defaults again.
void WebAddresses::resetToDefaults() { addresses() = Addresses(); }
