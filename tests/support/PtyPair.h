#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tp::test {

// A temporary folder named by TALLYPORT_PORTS for the life of the object, so "COMn" resolves to links
// inside it and a test never reaches a real serial device. The previous value comes back afterwards.
class PortsFolder {
public:
    PortsFolder();
    PortsFolder(const PortsFolder&) = delete;
    PortsFolder& operator=(const PortsFolder&) = delete;
    ~PortsFolder();

    const std::string& Path() const { return path_; }
    // Where "COMn" resolves.
    std::string PortPath(int port) const;

private:
    std::string path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// A pseudo-terminal in raw mode. The test plays the far end on the master; the program opens the slave,
// usually through a link made with LinkAs. The pair keeps its own descriptor of the slave so the
// terminal lives on while the program closes and reopens its end.
class PtyPair {
public:
    PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    ~PtyPair();

    int Master() const { return master_; }
    // The pair's own descriptor of the slave, for reading the line settings the program applied.
    int Slave() const { return slave_; }
    const std::string& SlavePath() const { return slavePath_; }

    // Makes `linkPath` a symbolic link to the slave (replacing what was there).
    void LinkAs(const std::string& linkPath);
    // Links the slave as "COMn" in `folder`.
    void LinkAs(const PortsFolder& folder, int port) { LinkAs(folder.PortPath(port)); }

    // Writes all bytes to the master (the program reads them from the slave).
    void Write(std::string_view bytes);
    // Reads exactly `count` bytes the program sent, waiting as long as it takes; fewer only when the
    // terminal went away.
    std::string Read(std::size_t count);
    // Reads what the program has sent so far, without waiting.
    std::string ReadAvailable();

    // Closes the master: the program's end sees the device go away.
    void HangUp();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace tp::test
