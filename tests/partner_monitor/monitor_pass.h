// The monitor's start-up and single passes in process: a scratch partner game, the console of
// each pass, and the console lines of the requests that the tests make.
#pragma once

#include "partner_monitor/partner_monitor.h"
#include "tests/partner_monitor/game_side.h"
#include "tests/partner_monitor/partner_game.h"
#include "tests/support/console_capture.h"

#include <string>

// The console of a successful Start: the start line, an empty line, then the monitoring lines that
// also end each served request below.
inline const std::string Initialised = "Program initialised...\n\n" + Monitoring_Lines;
inline const std::string Not_Found_Answer = "AN ERROR OCCURRED CHANGING YOUR LOVER - CHOOSE A DIFFERENT NPC";
inline const std::string Unwritten_Name_File =
    "Error! Could not write file: Data Files\\MWSE\\Vorel_Partner_Name.bin\n";

// The console of a served request whose ID is in no line.
inline std::string Unknown_Request(const std::string& id)
{
    return Searching_Lines(id) + NPC_Missing_Lines(id) + Monitoring_Lines;
}

inline std::string Hero_Request()
{
    return Searching_Lines("m_hero") +
           Found_Lines("Hero Man", Source_Mesh("head_hero"), Source_Mesh("hair_hero"), "Nord") + Changed_Lines(false) +
           Monitoring_Lines;
}

inline std::string Lady_Request()
{
    return Searching_Lines("f_lady") +
           Found_Lines(Lady_Name, Source_Mesh("head_lady"), Source_Mesh("hair_lady"), "Nord") + Changed_Lines(true) +
           Monitoring_Lines;
}

class MonitorPass : public Partner_Game {
protected:
    void SetUp() override
    {
        Partner_Game::SetUp();
        Enter();
        Write_World();
    }
    void TearDown() override
    {
        // Stop only what Start began, so a test that never started the monitor does not stop one.
        if (started) {
            Stop_Partner_Monitor(streams);
        }
        Partner_Game::TearDown();
    }
    std::string Start()
    {
        // The capture exists before the call so it holds all the call prints, and its text is
        // taken before it goes.
        Console_Capture capture;
        Start_Partner_Monitor(streams);
        started = true;
        return capture.Text();
    }
    std::string Pass()
    {
        Console_Capture capture;
        Run_Monitor_Pass(streams);
        return capture.Text();
    }
    // "<missing>" stands for an unreadable file, so a missing file and an empty one compare
    // differently.
    std::string Partner() const { return Read("Data Files/MWSE/Vorel_Partner.bin").value_or("<missing>"); }
    std::string Name_File() const { return Read("Data Files/MWSE/Vorel_Partner_Name.bin").value_or("<missing>"); }
    std::string Log() const { return Read("Vorel OXT Files/OXT Errors.txt").value_or("<missing>"); }

    // Shared by Start, each Pass and TearDown; started records whether TearDown must stop them.
    Monitor_Streams streams = {};
    bool started = false;
};
