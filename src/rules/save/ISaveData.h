#pragma once
// The five steps that move data between a save record and its rule class. A record is what the
// file stores for one domain, not the live state: `Reset` sets the new-game values and then loads
// them, `Save` copies the live state in, `CheckLoadData` creates the arrays and lists an older file
// lacks (the only migration), `Load` hands the record to the rule class and `PostLoad` runs the rule
// class's step after every record is loaded.
namespace zuGame {

class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual void Reset() = 0;
    virtual void Save() = 0;
    virtual void CheckLoadData() = 0;
    virtual void Load() = 0;
    virtual void PostLoad() = 0;
};

}  // namespace zuGame
