#pragma once
// The clearing of the game data as the file commands are handed it. They sit
// below the session that clears the game (app/Clearing.h), so they know it
// only by this interface.

namespace files {

// The clearing of the game data ("Clear Roster &Data") that an import runs
// before it writes the file's game. It is handed on by reference, so an
// import always has one, and only a class that defines clearGameData() makes
// one; what that function does is the class's own.
class GameDataClearing {
public:
    virtual void clearGameData() const = 0;

protected:
    // Never destroyed through this interface: whoever makes one owns it.
    ~GameDataClearing() = default;
};

} // namespace files
