#pragma once

#include <string>
#include <string_view>

// A bare PC end of the line: opens the scanner's port raw and moves bytes, nothing more.
class PtyClient {
public:
    explicit PtyClient(const std::string& path);
    ~PtyClient();
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Sets the line speed as the PC's serial port does (a termios speed constant such as B9600).
    void setSpeed(unsigned speed);
    void send(std::string_view bytes);
    // Bytes waiting to be read; and throwing them away, as a port does when it is opened.
    std::size_t available() const;
    void purge();
    // Exactly `count` bytes, or fewer when the scanner closed the line.
    std::string receive(std::size_t count);
    // One block from its start byte through its check byte (leading bytes are returned too).
    std::string receiveBlock();
    // Everything until the scanner closes the line.
    std::string receiveRest();

private:
    bool receiveByte(char& byte);
    int m_fd = -1;
};

// "82 00 52 83 53" as bytes.
std::string Bytes(std::string_view hex);
