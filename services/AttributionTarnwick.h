#pragma once
#include <map>
#include <string>

// The install-attribution service of this build: started at once; its device
// identifier is a random identifier made once per data folder and kept in a
// file there (never anything read from the machine); its events go to the
// analytics event log (sender "Attribution") through LogEventManager, and are
// dropped when there is none.
class AttributionTarnwick {
public:
    // idFile: where the identifier is kept; empty keeps it for this run only.
    explicit AttributionTarnwick(const std::string& idFile);

    bool IsStarted() const { return true; }
    const std::string& DeviceId() const { return deviceId_; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    // A random version-4 UUID in lower case ("8c0d3f5e-...-..."), 36 characters.
    static std::string NewDeviceId();
    // Whether the text is one NewDeviceId could have made.
    static bool IsDeviceId(const std::string& text);

private:
    std::string deviceId_;
};
