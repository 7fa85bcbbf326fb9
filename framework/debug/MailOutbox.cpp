/*
 * Runs each posted mail on its own thread and collects the result later on the caller's thread.
 * Post starts the worker, which stores its outcome and then raises `done`; Poll joins and frees
 * the jobs whose flag it sees.
 */
#include "framework/debug/MailOutbox.h"

#include "engine/log/Log.h"

namespace BrisvaneTools::Pyxal {

MailOutbox::~MailOutbox() {
    // Every flag is raised before the first join, so the workers wind down together and not one
    // after another.
    for (auto& job : m_jobs) job->cancel = true;
    for (auto& job : m_jobs) {
        if (job->thread.joinable()) job->thread.join();
    }
}

void MailOutbox::Post(SmtpTransport transport, std::string user, Secret password, MailMessage message) {
    auto job = std::make_unique<Job>();
    job->receiver = message.to;
    // The worker keeps this pointer while m_jobs grows: the vector moves its unique_ptrs, the Job
    // stays put.
    Job* raw = job.get();
    const bool withTrace = trace;
    job->thread = std::thread([raw, withTrace, transport = std::move(transport), user = std::move(user),
                               password = std::move(password), message = std::move(message)] {
        SmtpTrace sink;
        if (withTrace) sink = [](const std::string& line) { engine::Log("[Pyxal] SMTP {}", line); };
        raw->outcome = SendSmtp(transport, user, password, message, raw->cancel, sink);
        raw->done.store(true, std::memory_order_release);
    });
    m_jobs.push_back(std::move(job));
}

void MailOutbox::Poll() {
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        Job& job = **it;
        // The acquire pairs with the worker's release, which makes `outcome` readable here.
        if (!job.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        job.thread.join();
        if (job.outcome.sent) {
            engine::Log("[Pyxal] Logs sent to {}.", job.receiver);
        } else {
            engine::LogWarning("[Pyxal] Logs could not be sent to {}: {}.", job.receiver, job.outcome.reason);
        }
        it = m_jobs.erase(it);
    }
}

}  // namespace BrisvaneTools::Pyxal
