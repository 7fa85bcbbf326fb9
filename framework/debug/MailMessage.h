#pragma once
// One report mail as it leaves the console: envelope, subject, HTML body and at most one
// attachment held in memory (the bytes of the capture made for this send).
#include <cstdint>
#include <string>
#include <vector>

namespace BrisvaneTools::Pyxal {

struct MailMessage {
    std::string from;
    std::string to;
    std::string subject;
    std::string html;
    std::string attachmentName;  // empty: no attachment
    std::vector<std::uint8_t> attachment;

    bool HasAttachment() const { return !attachmentName.empty(); }
};

}  // namespace BrisvaneTools::Pyxal
