/*
 * Gives the installation a device identifier that lasts between runs and forwards attribution
 * events to LogEventManager. The constructor takes the first line of the identifier file if
 * IsDeviceId accepts it; otherwise it draws a new identifier and tries to store it. NewDeviceId
 * and IsDeviceId have to agree on the format, or a stored identifier would be rejected and
 * replaced on the next run.
 */
#include "services/AttributionTarnwick.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Debug.h"
#include "services/LogEventManager.h"

namespace fs = std::filesystem;

namespace {
// The first line of the file, at most a few hundred bytes; empty when it cannot be read.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    // An overlong line becomes empty, which IsDeviceId rejects like a missing file.
    if (line.size() > 256) line.clear();
    return line;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The text goes to a neighbouring file first, so a write cut short leaves the existing file
    // untouched.
    const fs::path temp = target.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which some platforms refuse on an
        // open file.
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << text << '\n';
        out.flush();
        if (!out) return false;
    }
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}
}  // namespace

AttributionTarnwick::AttributionTarnwick(const std::string& idFile) {
    if (!idFile.empty()) {
        const std::string stored = ReadFirstLine(idFile);
        if (IsDeviceId(stored)) {
            deviceId_ = stored;
            return;
        }
    }
    // Reached with no path or no valid stored identifier. With an empty path nothing is written,
    // so the identifier lasts only as long as this object.
    deviceId_ = NewDeviceId();
    if (!idFile.empty() && !WriteAtomically(idFile, deviceId_))
        engine::Debug::LogWarning("Attribution: the device identifier could not be stored; a new one is made next run");
}

std::string AttributionTarnwick::NewDeviceId() {
    // Not the game's seeded generator: identifiers of two data folders must
    // differ even when their runs share a seed, and drawing it must not move
    // the game's random stream.
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) id += '-';
        else if (i == 14) id += '4';                             // version 4
        else if (i == 19) id += kHex[8 + nibble(device) % 4];    // variant 10xx
        else id += kHex[nibble(device)];
    }
    return id;
}

// Accepts only what NewDeviceId produces: 36 characters, hyphens at 8, 13, 18 and 23, and
// lowercase hex elsewhere. Uppercase digits fail, so such a file gets a new identifier.
bool AttributionTarnwick::IsDeviceId(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

void AttributionTarnwick::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    LogEventManager* log = LogEventManager::Ins();
    if (!log) return;
    engine::EventLog::Params params;
    // The map iterates in key order, so parameters go out sorted by name, not in the order the
    // caller added them.
    for (const auto& [k, v] : values) params.emplace_back(k, v);
    log->SendNow("Attribution", name, params);
}
