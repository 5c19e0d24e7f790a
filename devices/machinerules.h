// The machine rules: what every command that moves the machine or turns on its power must pass before any of it is
// sent, one rule per function, and the roads such commands take. The device station asks check() for every command,
// and only a command the check lets go gets the pass (MachinePass) that the device's and controllers' operations
// which move or power take; a road added to Path joins the check's switch, and the road test walks kPaths. What a
// command would do is measured apart: a line (MachineLineMeasure), a program (MachineProgramMeasure), a button's
// road (MachineRoadMeasure).
#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "framebeam.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_machinesettings.h"
#include "machineline.h"
#include "machinemodes.h"
#include "machinepass.h"

class MachineRules {
    // Its reasons are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    // Every road by which a command reaches the machine.
    enum class Path {
        DesignJob,         // the drawing's job, from the laser page or the design page, in either mode
        ProgramFile,       // the CNC page's program
        VisualizerProgram, // the G-code visualizer's program
        AlignmentJob,      // the camera-alignment target
        VendorJob,         // the drawing's job on a vendor controller
        Frame,             // Frame on the laser page and in the alignment wizard: the job's box
        WorkBoxFrame,      // Frame on the CNC page: its program's box
        GoTo,              // the head to a machine point
        MoveOrigin,        // the head to the work origin, or along one axis to it
        Jog,
        Home,
        Spindle,      // the spindle switch
        SpindleSpeed, // the spindle's speed (the CNC page's slider, the produce settings' speed)
        ConsoleLine,
        Focus,       // Focus on the laser page and in the alignment wizard: a probe down to the surface
        Probe,       // the CNC page's probe buttons: a probe step along an axis and back
        ToolChange,  // the CNC page's tool change
        LaserToggle, // "Active Laser": the machine between laser and spindle use
        FileUpload,  // the CNC page's Send File: its program stored on the mill, to run there as Start would run it
        Zero,        // the work zero set where the head stands (the zero buttons)
        Unlock,      // the machine's alarm lock lifted ($X)
        Link,        // the link opened, closed or switched to another device, or the connected device rewritten
        WorkMode,    // another work mode of the device chosen: what every later command is judged by
    };
    static constexpr std::array<Path, 23> kPaths{
        Path::DesignJob,    Path::ProgramFile, Path::VisualizerProgram,
        Path::AlignmentJob, Path::VendorJob,   Path::Frame,
        Path::WorkBoxFrame, Path::GoTo,        Path::MoveOrigin,
        Path::Jog,          Path::Home,        Path::Spindle,
        Path::SpindleSpeed, Path::ConsoleLine, Path::Focus,
        Path::Probe,        Path::ToolChange,  Path::LaserToggle,
        Path::FileUpload,   Path::Zero,        Path::Unlock,
        Path::Link,         Path::WorkMode,
    };
    // The road's name in traces.
    static const char* nameOf(Path path);
    // Whether the road starts a job: one that is refused says so on its page.
    static bool isJob(Path path);
    // Whether the road goes only with the spindle or beam off: it touches the material or the tool (a probe, focus,
    // a tool change), or changes what the power does (the laser switch).
    static bool needsPowerOff(Path path);

    // Where the head would travel: the box from low to high (mm) as placement measures it.
    struct Box {
        LaserDevice::Placement placement = LaserDevice::Placement::Machine;
        QPointF low;
        QPointF high;
    };

    // What a command would do to the machine, as far as the rules look.
    struct Command {
        // A command of the road, moving over the box when one is given; the rest as the road measures it.
        static Command of(Path road, std::optional<Box> over = std::nullopt)
        {
            Command command;
            command.path = road;
            command.box = std::move(over);
            return command;
        }

        Path path = Path::ConsoleLine;
        // None: it moves nowhere in X and Y (or nowhere known before it is written).
        std::optional<Box> box;
        // The highest S word it sends; none when it sends no S.
        std::optional<int> highestS;
        // It switches the spindle or beam on (M3, M4), or off (M5).
        bool powers = false;
        bool switchesOff = false;
        // It homes the machine ($H).
        bool homes = false;
        // It moves in X or Y to a place not known yet (an offset or stored position the machine has not reported).
        bool placeUnknown = false;
        // ... because where the head stands before it is not known (not reported, or homed by a line before).
        bool placeOfHeadUnknown = false;
        // The laser switch turns the machine's laser mode on.
        bool laserModeOn = false;
        // A line of a program: where it stands, and the machine as the program's lines before it leave it, which it
        // is judged in.
        struct ProgramLine {
            // The job's own lines, or the mode's start or end lines around it; or a line of a button's after its
            // first, refused in the button's own words.
            enum class Part { Job, StartLines, EndLines, Button };
            Part part = Part::Job;
            // Counted from 1 in its part, as the file's lines are.
            int number = 0;
            // The line as the program gives it, where the rules name it (a refusal shows it as the machine is sent it,
            // MachineLine::of).
            QString text;
            // The spindle or beam on (M3 or M4 at a speed above 0), and where the tool's tip stands in work Z (none:
            // not known), once the lines before it are done.
            bool powered = false;
            std::optional<double> tipWorkZ;
        };
        // How it takes the tool's tip along X or Y, or down along Z.
        struct Travel {
            // The lowest work Z the tip goes down to on the way (NaN: not known); none: where the tip stands when
            // the command comes, less descent.
            std::optional<double> lowestWorkZ;
            // How far below where the tip stands it goes, when lowestWorkZ is none (a Z jog's step down).
            double descent = 0.0;
            // At the rapid rate, which cuts nothing it passes through.
            bool rapid = false;
            // A jog: at its own feed, with the spindle or beam as it stands (the firmware keeps a laser on).
            bool jog = false;
            // Along X or Y; otherwise down along Z alone (a move up along Z alone is no travel of the rules).
            bool alongXY = true;
            // Whether the spindle turns on the way, as the command leaves it (an S0 stops it); none: as the machine
            // stands.
            std::optional<bool> spindleOn;
            // The program's line that makes it; none for a typed line or a button's command.
            std::optional<ProgramLine> line;
        };
        // Each of its moves along X or Y, and down along Z alone; empty when it makes none.
        std::vector<Travel> travels;
        // It moves an axis, as its measure found (a console line's move along Z alone too); the roads that always
        // move are known by their path (movesOrPowers).
        bool moves = false;
        // It moves the Z axis: a Z jog, a console line with a Z word that moves.
        bool movesZ = false;
        // It moves the rotary axis (A words: a rotary jog, a console line).
        bool usesA = false;
        // It probes (G38.2 to G38.5): a console line judged as the probe buttons are, never with the spindle on.
        bool probes = false;
        // A real-time character typed alone (a hold, resume, status query or reset): it goes out as its byte, never
        // as a line.
        bool realtime = false;
        // It writes a G-code line (not one of the firmware's own "$" commands), which a locked firmware refuses
        // however little it does (error:9).
        bool gcodeLine = false;
        // The first word of it the rules cannot measure (a console line's "G81"); empty when they read them all.
        QString unreadWord;
        // A character of the line, its comments gone, that the machine would take as a command of its own or drop
        // (MachineLine::strayCharacter); none when the line is plain text.
        std::optional<QChar> strayCharacter;
        // The firmware would refuse it for want of a feed rate (error:22), and why; it moves nothing.
        MachineModes::MissingFeed missingFeed = MachineModes::MissingFeed::None;
        // The machine setting a "$n=value" line writes, as the firmware reads it; none for any other line.
        std::optional<MachineLine::Setting> setting;
        // It stores a startup line ($N) whose block moves or powers: the firmware runs it now to check it, and
        // again at every reset from wherever the head then stands.
        bool storesMotion = false;
        // Where the mode's start and end lines written or streamed around a job take the head (machine points);
        // none when they go nowhere in X and Y.
        std::optional<Box> scriptsBox;

        // Set on a line measured as one of a program's, or of a button's after its first; none for a typed line or a
        // button's command.
        std::optional<ProgramLine> programLine;
        // Where in a program what it was measured to do stands, so that a refusal names the line: the first line of
        // each kind (a stray character, a word not read, a line refused for its feed, a startup line that moves, a
        // Z move, an A word, a place not known, the highest S) and, of its box and its scripts' box, the line that
        // goes farthest on each side (X-, X+, Y-, Y+). Empty for a typed line or a button's command.
        struct FoundAt {
            std::optional<ProgramLine> strayCharacter;
            std::optional<ProgramLine> unreadWord;
            std::optional<ProgramLine> missingFeed;
            std::optional<ProgramLine> storesMotion;
            std::optional<ProgramLine> movesZ;
            std::optional<ProgramLine> usesA;
            std::optional<ProgramLine> placeUnknown;
            std::optional<ProgramLine> highestS;
            std::array<std::optional<ProgramLine>, 4> boxSides;
            std::array<std::optional<ProgramLine>, 4> scriptsBoxSides;
        };
        FoundAt foundAt;
        // It does what the rules judge a line by in the state it runs in: homing, a setting, the power switched on,
        // a probe (lineRefusal).
        bool judgedAsTyped() const { return homes || setting || powers || probes; }
        // A program's lines, or a button's after its first, that the rules judge as the same line typed (homing, a
        // setting, the power switched on, a probe), each in the state the lines before it leave: the first of each
        // kind.
        std::vector<Command> lines;
    };

    // What is known of the machine, and chosen for it, when the command comes.
    struct Machine {
        // The work area and the head's position; null: nothing to check a box against.
        const LaserDevice* device = nullptr;
        // The mode laid out works with a beam (otherwise it mills).
        bool laserWork = true;
        LC_MachineSettings::LaserMode laserMode = LC_MachineSettings::LaserMode::Unknown;
        LaserDeviceSettings::LaserModeChoice laserModeChoice = LaserDeviceSettings::LaserModeChoice::Ask;
        LaserDeviceSettings::LaserModeOffChoice laserModeOffChoice = LaserDeviceSettings::LaserModeOffChoice::Ask;
        LC_MachineSettings::Homing homing = LC_MachineSettings::Homing::Unknown;
        // The highest S a command may send: the device mode's scale, or the machine's $30 where that is lower; 0
        // while none is known.
        int sScale = 0;
        // The machine's own $30; 0 while it has not reported one.
        int machineSScale = 0;
        // The spindle or beam is on (M3 or M4 at a speed above 0), as the machine will be once the lines given to
        // it are done.
        bool powered = false;
        // The machine's own settings ($$) have been read: until they are, nothing moves or powers.
        bool settingsKnown = false;
        // Where the tool's tip stands in work Z once the lines given are done (the stock's top is Z0 on a mill);
        // none while the head's place or the work offset is not known.
        std::optional<double> tipWorkZ;
        // The mode laid out has a Z axis (the mode's settings say so).
        bool zAxis = true;
        // The machine has a rotary axis A: the device's rotary is on, or the machine reports the A axis's settings.
        bool rotaryAxis = false;
        // A job is on its way to the machine or on it (starting, running, held, at a tool change, ending): only
        // Hold, Resume, Stop and the overrides reach the machine besides its own lines.
        bool jobOnMachine = false;
        // A frame is on the machine (waiting for rest, tracing, its beam going off): only Hold, Resume and Stop
        // reach it.
        bool frameOnMachine = false;
        // The machine reports its spindle or beam turning (the speed of its status report above 0), whatever the
        // lines given to it say.
        bool spindleTurning = false;
        // The machine is locked (alarm): it takes no motion and no G-code line until it is unlocked or homed.
        bool locked = false;
        // ... by a limit's alarm, after which the firmware reads no line, its unlock and homing included, until it
        // is reset.
        bool resetFirst = false;
    };

    // What the mode laid out needs of the machine's laser mode ($32) before its work: nothing, the user's answer,
    // or the device's answer sent.
    enum class LaserModeStep { None, Ask, TurnOn, TurnOff };

    struct Verdict {
        enum class Kind {
            Go,        // send it
            LaserMode, // the machine's laser mode must be met first (step says how)
            Refuse,    // send nothing; reason says why
        };
        Kind kind = Kind::Go;
        LaserModeStep step = LaserModeStep::None;
        QString reason;
        // Refused for the machine's lock: the refusal offers Unlock.
        bool locked = false;
    };

    // The machine's laser mode setting ($32), which a settings line may write.
    static constexpr int kLaserModeSetting = 32;

    // The one check: every rule the command's road is bound by, the refusals first. Without a machine to judge
    // (no device) nothing goes.
    static Verdict check(const Command& command, const Machine& machine);
    // What a command sends once it may go: the pass is valid for this call alone.
    using Send = std::function<void(const MachinePass&)>;
    // The check, and with Go the command sent at once with the pass the check made for it, which ends with the send:
    // no caller keeps one for later or makes one without a verdict.
    static Verdict check(const Command& command, const Machine& machine, const Send& send);
    // The same, the pass carrying the check to ask again when the command's moves begin later (judge).
    static Verdict check(const Command& command, const Machine& machine, const Send& send,
                         const MachinePass::Judge& judge);
    // Whether the command is work that must meet the machine's laser mode first: a job always, any other command
    // only when its lines switch the power on.
    static bool meetsLaserMode(const Command& command);

    // --- The rules, one each ---
    // The laser mode a mode works in: a laser mode that meets a machine whose last known $32 is 0 turns it on or asks
    // (unless the user chose to keep it off), a mode that mills and meets 1 turns it off or asks; a machine whose
    // laser mode is not known needs nothing.
    static LaserModeStep laserModeStep(bool laserWork, LC_MachineSettings::LaserMode known,
                                       LaserDeviceSettings::LaserModeChoice onChoice,
                                       LaserDeviceSettings::LaserModeOffChoice offChoice);
    // The same of the machine as it stands.
    static LaserModeStep laserModeStep(const Machine& machine);
    // Laser work meets a machine whose laser mode is off because the device keeps it so: no laser job starts.
    static bool laserModeKeptOff(const Machine& machine);
    // The S value of full power jobs are written with: the device's, never above the machine's $30 once reported
    // (0: not reported). What the machine reports wins.
    static int acceptedScale(int deviceScale, int machineScale);
    // The frame's beam on that scale, never above it.
    static int frameBeamS(int scale) { return FrameBeam::sOn(scale); }
    // How far the box would leave the work area ("by 12.00 mm past its X+ end"); empty when it stays inside.
    static QString workAreaOverrun(const LaserDevice& device, const Box& box);
    // Whether the command moves the machine or turns on its power: what no machine whose settings are not known is
    // sent. Every road's command does but the laser switch's and the tool change's; the spindle's and its speed's
    // when they switch power on or send a speed, a console line's when it moves, powers, homes, sends an S word or
    // stores a startup line that would.
    static bool movesOrPowers(const Command& command);
    // A tool dragged through the stock: on a mill, a move in X or Y with the tool's tip below the stock's top (work
    // Z0), or a move down along Z that takes it there, at the rapid rate or with the spindle stopped (with it turning,
    // it is a cut the user makes); a tip whose depth is not known is not known to be above it. Why (of the first such
    // move), or empty.
    static QString stockDrag(const Command& command, const Machine& machine);
    // A line the firmware would refuse for want of a feed rate (error:22: a feed move with none in force, as after a
    // reset, one in inverse time without its own F, a jog without F); a program stops at it. Why, or empty.
    static QString feedMissing(const Command& command);
    // An axis the machine has not: a Z jog where the mode has no Z axis, A words where it has no rotary axis. Why,
    // or empty.
    static QString missingAxis(const Command& command, const Machine& machine);
    // A beam that would burn along the way, in laser work: a jog in X or Y while the laser is on (the firmware keeps
    // it on in a jog), or a rapid while it is on where the machine's laser mode is not known to be on (only laser mode
    // switches the beam off in rapids). Why, or empty.
    static QString beamAlong(const Command& command, const Machine& machine);
    // A command that would run between the lines of a job on the machine: everything but the job's own lines and the
    // real-time bytes (Hold, Resume, Stop, the overrides). Why, or empty.
    static QString betweenJobLines(const Command& command, const Machine& machine);
    // A command that would run between a frame's moves: everything but the real-time bytes (Hold, Resume, Stop). Why,
    // or empty.
    static QString betweenFrameMoves(const Command& command, const Machine& machine);
    // The link opened, closed or switched while a job is on the machine: a new link resets the machine, a closed one
    // leaves the job half streamed. Why, or empty.
    static QString linkUnderJob(const Command& command, const Machine& machine);
    // Another work mode chosen while a job or a frame is on the machine: its lines were written for the mode laid out,
    // and the rules judge every command by it. Why, or empty.
    static QString modeUnderJob(const Command& command, const Machine& machine);
    // A machine locked by an alarm takes no motion and no power, nor any G-code line (the firmware refuses them all,
    // an M5 or a work zero too): only homing, Unlock and the firmware's other "$" commands reach it; nor a tool
    // change, nor its laser mode switched (the switch, a typed $32 or the program's own). One that waits for its reset
    // first reads no line at all: only the real-time bytes (the reset among them) go. Why, or empty.
    static QString lockedOut(const Command& command, const Machine& machine);
    // Homing ($H, the button's line or typed) with the spindle or beam on, as the lines given leave it or as the
    // machine reports it: homing drives every axis at its seek rate wherever the tool stands. Why, or empty.
    static QString homesTurning(const Command& command, const Machine& machine);
    // A mill's spindle switched on (by its switch, by a speed that starts it again after S0, or typed) with the tool's
    // tip below the stock's top: a cutter started under load breaks or throws the work. Why, or empty.
    static QString spindleInStock(const Command& command, const Machine& machine);
    // A settings line judged as the switch that does the same (the laser switch too): the S scale, the spindle's
    // least speed and the laser mode change what the power does (never while it is on, as the lines given leave it or
    // as the machine reports it), and the reports stay in millimetres, as the program reads them. Laser mode typed on while milling goes idle: the program meets it at once, as it meets a machine
    // found so. Why, or empty.
    static QString settingChange(const Command& command, const Machine& machine);
    // The rules a line meets in the state it runs in, typed or a program's alike: homing where the machine homes and
    // with the power off (homesTurning), the spindle never started in the stock (spindleInStock), a setting as its
    // switch (settingChange), a probe with the power off. Why, or empty.
    static QString lineRefusal(const Command& line, const Machine& machine);

    // A refusal on the road, in the words every refusal of the road has ("The frame was not traced: ...").
    static QString refusalOf(Path path, const QString& why);
    // The same of the command, as the machine stands: the spindle's road says whether it was started, switched off
    // (its switch clicked while it turns is a switch-off to the user) or given a speed.
    static QString refusalOf(const Command& command, const Machine& machine, const QString& why);
    // Why a program's line is refused, naming the line: "line 3 of the job (M3 S1000): ...".
    static QString refusalOfLine(const Command::ProgramLine& line, const QString& why);
};
