#pragma once
// A real HTTP receiver on 127.0.0.1 for the tests of play data delivery: it takes one request per
// connection, answers each with the next reply of its list (200 once the list is used up), and
// keeps what it was sent, a gzip body (Content-Encoding: gzip) decoded. Close() stops listening, as
// a network that went down; Reopen() listens again on the same port.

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

#include <zlib.h>

namespace Testing {

class HttpReceiver {
public:
    struct Request {
        std::string head;      // the request line and the headers
        std::string body;      // decoded
        size_t wireBytes = 0;  // the body as it came
        int answered = 0;
    };
    struct Reply {
        Reply(int status) : status(status) {}  // implicit: a list of statuses reads best
        Reply(int status, std::string headers) : status(status), headers(std::move(headers)) {}
        int status;
        std::string headers;  // each line ending in \r\n
    };

    HttpReceiver() { Listen(0); }
    ~HttpReceiver() { Close(); }
    HttpReceiver(const HttpReceiver&) = delete;
    HttpReceiver& operator=(const HttpReceiver&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The next requests get these replies.
    void Answer(std::vector<Reply> replies) {
        std::lock_guard lock(mutex);
        answers.assign(replies.begin(), replies.end());
    }

    // What gzip made of a text; empty when it is no gzip.
    static std::string Gunzip(const std::string& data) {
        z_stream stream{};
        if (inflateInit2(&stream, 15 + 16) != Z_OK) return "";
        std::string out;
        char buffer[65536];
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = static_cast<uInt>(data.size());
        int result = Z_OK;
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = inflate(&stream, Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        }
        inflateEnd(&stream);
        return result == Z_STREAM_END ? out : "";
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
        bool gzip = false;
        while (true) {
            if (headEnd == std::string::npos) {
                headEnd = text.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    std::string head = text.substr(0, headEnd);
                    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    const size_t at = head.find("content-length:");
                    if (at != std::string::npos) length = std::stoul(head.substr(at + 15));
                    gzip = head.find("content-encoding: gzip") != std::string::npos;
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
        Reply reply(200);
        {
            std::lock_guard lock(mutex);
            if (!answers.empty()) {
                reply = answers.front();
                answers.pop_front();
            }
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\n" + reply.headers +
                                   "Content-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
        {
            const std::string body = text.substr(headEnd + 4, length);
            std::lock_guard lock(mutex);
            requests.push_back({text.substr(0, headEnd), gzip ? Gunzip(body) : body, body.size(), reply.status});
        }
        arrived.notify_all();
    }

    int listener = -1;
    uint16_t port = 0;
    std::atomic<bool> stop{false};
    std::thread server;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Reply> answers;
    std::vector<Request> requests;
};

}  // namespace Testing
