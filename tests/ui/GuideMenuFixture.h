#pragma once
// The game booted to its stage scene for the options, review and share screens, with the browser
// stand-in's opener replaced by a script that writes the arguments it was started with, one a line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "StageSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/device/ScopedEnvironment.h"

class GuideMenuFixture : public StageSceneFixture {
public:
    // For the screen cases, which open their screens by taps.
    using StageSceneFixture::Tap;
    // The steps of a menu's pop-in, so it stands at rest.
    void Settle() { Step(30, kFrame); }

protected:
    void SetUp() override {
        StageSceneFixture::SetUp();
        opener = scratch.path() / "opener.sh";
        opened = scratch.path() / "opened.txt";
        std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$@\"; echo end; } >> '"
                              << opened.string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        env.Set("HALVORA_URL_OPENER", opener.string());
        env.Set("HALVORA_STORE_APP_ID", "com.example.sample");
        env.Set("HALVORA_SYSTEM_LANGUAGE", "en");
    }

    // What the opener was handed so far ("<count>\n<arguments>\nend\n" per start), once `starts`
    // starts have written (wall time, bounded).
    std::string Opened(int starts = 1) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(opened);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
            int ends = 0;
            for (std::size_t at = text.find("end\n"); at != std::string::npos;
                 at = text.find("end\n", at + 1))
                ++ends;
            if (ends >= starts) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return text;
    }
    // Whether anything was opened, after giving an opener time to run.
    bool NothingOpened() const {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return !std::filesystem::exists(opened);
    }
    ScopedEnvironment env;
    std::filesystem::path opener;
    std::filesystem::path opened;
};
