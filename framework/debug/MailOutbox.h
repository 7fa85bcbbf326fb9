#pragma once
// Report mails in flight. Each send runs on a worker thread of its own, so no frame waits
// for the network; Poll() on the main thread writes one log line per finished send (sent,
// or why not) and frees it. Destroying the outbox cancels the sends still running (libcurl
// notices within about a second) and waits for them, so no worker outlives its data.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/debug/SmtpTransfer.h"

namespace BrisvaneTools::Pyxal {

class MailOutbox {
public:
    MailOutbox() = default;
    MailOutbox(const MailOutbox&) = delete;
    MailOutbox& operator=(const MailOutbox&) = delete;
    ~MailOutbox();

    // The transfer's protocol dialogue (credentials redacted) goes to the log as it happens.
    bool trace = false;

    void Post(SmtpTransport transport, std::string user, Secret password, MailMessage message);
    void Poll();
    std::size_t Pending() const { return m_jobs.size(); }

private:
    struct Job {
        std::thread thread;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        SmtpOutcome outcome;  // written before `done`
        std::string receiver;
    };
    std::vector<std::unique_ptr<Job>> m_jobs;
};

}  // namespace BrisvaneTools::Pyxal
