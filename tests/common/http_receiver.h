#pragma once
// A real HTTP receiver on 127.0.0.1 for the tests of play data delivery: it takes one request per
// connection, answers each with the next status of its list (200 once the list is used up), and
// keeps what it was sent. Close() stops listening, as a network that went down; Reopen() listens
// again on the same port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

class HttpReceiver {
public:
    struct Request {
        std::string head;  // the request line and the headers
        std::string body;
        int answered = 0;
    };

    HttpReceiver() { Listen(0); }
    ~HttpReceiver() { Close(); }
    HttpReceiver(const HttpReceiver&) = delete;
    HttpReceiver& operator=(const HttpReceiver&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The next requests get these statuses.
    void Answer(std::vector<int> statuses) {
        std::lock_guard lock(mutex);
        answers.assign(statuses.begin(), statuses.end());
    }

    // Waits (up to a generous bound, for a loaded machine) until `count` requests came.
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return requests.size() >= count; });
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

    void Close() {
        stop = true;
        if (server.joinable()) server.join();
        if (listener >= 0) ::close(listener);
        listener = -1;
    }

    void Reopen() {
        Close();
        Listen(port);
    }

private:
    void Listen(uint16_t wanted) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(wanted);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t size = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        stop = false;
        server = std::thread([this] { Serve(); });
    }

    void Serve() {
        while (!stop) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0) Take(connection);
        }
    }

    void Take(int connection) {
        std::string text;
        char buffer[65536];
        size_t headEnd = std::string::npos;
        size_t length = 0;
        while (true) {
            if (headEnd == std::string::npos) {
                headEnd = text.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    std::string head = text.substr(0, headEnd);
                    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    const size_t at = head.find("content-length:");
                    if (at != std::string::npos) length = std::stoul(head.substr(at + 15));
                }
            }
            if (headEnd != std::string::npos && text.size() >= headEnd + 4 + length) break;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(connection);
                return;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        int status = 200;
        {
            std::lock_guard lock(mutex);
            if (!answers.empty()) {
                status = answers.front();
                answers.pop_front();
            }
        }
        const std::string answer =
            "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
        {
            std::lock_guard lock(mutex);
            requests.push_back({text.substr(0, headEnd), text.substr(headEnd + 4, length), status});
        }
        arrived.notify_all();
    }

    int listener = -1;
    uint16_t port = 0;
    std::atomic<bool> stop{false};
    std::thread server;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<int> answers;
    std::vector<Request> requests;
};

}  // namespace Testing
