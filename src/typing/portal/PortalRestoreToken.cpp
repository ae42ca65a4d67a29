#include "typing/portal/PortalRestoreToken.h"

#include "platform/Store.h"
#include "settings/SettingsModel.h"

namespace tp {
namespace {

const std::string tokenKey = std::string(SettingsKeyPath) + "\\RemoteDesktop";
constexpr const char* tokenValue = "RestoreToken";

} // namespace

std::string ReadPortalRestoreToken() {
    const auto key = StoreKey::Open(tokenKey, false);
    return key ? key->ReadText(tokenValue).value_or(std::string()) : std::string();
}

void SavePortalRestoreToken(const std::string& token) {
    if (const auto key = StoreKey::Open(tokenKey, true)) {
        key->WriteText(tokenValue, token);
        key->Close();
    }
}

} // namespace tp
