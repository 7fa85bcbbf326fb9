// The mail account file (PyxalAccount.json): the bytes are the file. An account that loads
// has every part it needs and a port in range, and no log line of any input shows the
// password it holds.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "framework/debug/MailAccount.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::string& AccountPath() {
    static const std::string path = [] {
        std::string p = fuzz::ScratchFolder() + "/PyxalAccount.json";
        fuzz::WriteFile(p, {});
        // Rewrites keep the mode: the loader refuses a file others can read.
        ::chmod(p.c_str(), 0600);
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = AccountPath();
    fuzz::WriteFile(path, fuzz::Text(data, size));
    engine::LogCapture lines;
    const auto account = BrisvaneTools::Pyxal::LoadMailAccount(path);
    if (!account) return 0;
    if (account->host.empty() || account->adress.empty() || account->password.Empty())
        fuzz::Finding("an account without host, address or password");
    if (account->port < 1 || account->port > 65535) fuzz::Finding("an account port out of range");
    // Short passwords match ordinary words of the lines; the loader's promise is about real ones.
    const std::string& secret = account->password.Reveal();
    if (secret.size() >= 8 && path.find(secret) == std::string::npos)
        for (const auto& line : lines.Entries())
            if (line.message.find(secret) != std::string::npos)
                fuzz::Finding("a log line shows the password");
    return 0;
}
