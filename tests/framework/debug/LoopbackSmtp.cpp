/*
 * Runs the mail tests' SMTP server as a child process and reads back what it received. The
 * constructor starts the script and waits for its port; the destructor ends it by closing its
 * input. Mails and login results are not sent over the pipes: they are read from files in the
 * server's folder. Run is the blocking helper for short commands, used to look for the tools and
 * to parse each stored mail.
 */
#include "LoopbackSmtp.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/Json.h"

// POSIX leaves this declaration to the program; passing it on gives the children this process's
// environment.
extern char** environ;

namespace mailtest {

namespace {

const std::string kScript = std::string(TEST_DATA_DIR) + "/mail/loopback_smtp.py";

// Debian's interpreter carries python3-aiosmtpd; a python3 earlier on PATH may not.
const std::vector<std::string>& Interpreters() {
    static const std::vector<std::string> list = {"python3", "/usr/bin/python3"};
    return list;
}

// Returns the exit code, or -1 when the pipe or the start fails or a signal ended the child. out
// is filled whatever the exit code, but stays untouched if nothing was started; error output is
// dropped.
int Run(const std::vector<std::string>& args, std::string* out = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, before reading: read reports the end only when no
    // write end is left open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while (spawned == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    ::close(pipeFds[0]);
    if (spawned != 0) return -1;
    // Waiting comes after the output is read to its end; a child that fills the pipe would
    // otherwise block and never exit.
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the first interpreter that can import the module, or an empty string. Nothing is
// remembered, so each call starts processes again.
std::string Interpreter() {
    for (const auto& python : Interpreters()) {
        if (Run({python, "-c", "import aiosmtpd"}) == 0) return python;
    }
    return {};
}

}  // namespace

// Holds the reason when a tool is missing, and nullopt when the server can run.
std::optional<std::string> LoopbackSmtp::Unavailable() {
    if (Interpreter().empty()) return "python3-aiosmtpd is not installed (tools/install-deps.sh installs it)";
    if (Run({"openssl", "version"}) != 0) return "openssl is not installed";
    return std::nullopt;
}

// A failed start leaves m_port at 0, so callers must ask Ready() before they use the port.
LoopbackSmtp::LoopbackSmtp(const std::string& mode, const std::string& folder, const std::string& user,
                           const std::string& password)
    : m_folder(folder) {
    std::filesystem::create_directories(folder);
    const std::string python = Interpreter();
    int in[2], out[2];
    if (python.empty() || ::pipe(in) != 0) return;
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child must not keep the write end of its own input, or closing ours would never end that
    // input and the server would not stop.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {python, kScript, mode, folder, user, password};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    if (spawned != 0) {
        // posix_spawnp leaves the pid unspecified on failure, and the destructor waits for and
        // kills whatever is above 0.
        m_pid = -1;
        ::close(out[0]);
        return;
    }
    // "READY <port>" once it listens; certificate generation takes a moment.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The line may come in pieces. The 15 seconds apply to each wait, not to the whole loop.
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0) {
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, n);
    }
    ::close(out[0]);
    // "READY 2525" sets 2525; any other text leaves 0.
    std::sscanf(line.c_str(), "READY %d", &m_port);
}

LoopbackSmtp::~LoopbackSmtp() {
    if (m_stdin >= 0) ::close(m_stdin);  // the server stops when its input ends
    if (m_pid > 0) {
        // Gives the server 100 waits of 20 ms, about two seconds, to leave by itself before it is
        // killed.
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) return;
            ::usleep(20000);
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

// Files are numbered from 1, and reading stops at the first missing or unreadable one, so later
// mails are not returned.
std::vector<ReceivedMail> LoopbackSmtp::Received() const {
    std::vector<ReceivedMail> mails;
    const std::string python = Interpreter();
    for (int i = 1;; ++i) {
        const std::string path = m_folder + "/message-" + std::to_string(i) + ".eml";
        if (!std::filesystem::exists(path)) break;
        // Parsed with Python's mail library: MIME decoding is not the code under test.
        const std::string parse =
            "import email,email.policy,json,sys,base64\n"
            "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
            "html=m.get_body(('html',))\n"
            "print(json.dumps({'from':m['From'],'to':m['To'],'subject':m['Subject'],\n"
            " 'contentType':m.get_content_type(),'html':html.get_content() if html else '',\n"
            " 'names':[a.get_filename() for a in m.iter_attachments()],\n"
            " 'files':[base64.b16encode(a.get_content()).decode() for a in m.iter_attachments()]}))\n";
        std::string out;
        if (Run({python, "-c", parse, path}, &out) != 0) break;
        std::optional<engine::Json> json = engine::ParseJson(out);
        if (!json) break;
        ReceivedMail mail;
        mail.from = (*json)["from"].get<std::string>();
        mail.to = (*json)["to"].get<std::string>();
        mail.subject = (*json)["subject"].get<std::string>();
        mail.contentType = (*json)["contentType"].get<std::string>();
        mail.html = (*json)["html"].get<std::string>();
        // An attachment without a name gets an empty one, which keeps names and contents paired by
        // index.
        for (const auto& n : (*json)["names"])
            mail.attachmentNames.push_back(n.is_string() ? n.get<std::string>() : "");
        for (const auto& f : (*json)["files"]) {
            const std::string hex = f.get<std::string>();
            std::vector<unsigned char> bytes;
            // Two hex digits make a byte: "0AFF" becomes 10 and 255.
            for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
                bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
            }
            mail.attachments.push_back(std::move(bytes));
        }
        mails.push_back(std::move(mail));
    }
    return mails;
}

std::vector<std::string> LoopbackSmtp::Logins() const {
    std::vector<std::string> lines;
    // Without the file the stream fails and the list is empty.
    std::ifstream in(m_folder + "/auth.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace mailtest
