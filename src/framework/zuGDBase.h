#pragma once
// Base of the read-only data assets (game-data tables, text tables). The import of an asset from a
// file is its only operation of its own; the base form has no format and refuses.
#include <stdexcept>
#include <string>

#include "engine/core/Resource.h"

namespace zuSystem {

// An asset type that has no import of its own.
class zuNotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A data file that cannot be imported; the message names the file and, where known, the row and key.
class zuDataLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class zuGDBase : public engine::Resource {
public:
    ~zuGDBase() override = default;
    // Imports the asset's rows from a file. Throws zuDataLoadError on a broken file; the asset's
    // previous rows are kept in that case.
    virtual void Load(const std::string& _path) {
        throw zuNotImplementedError("zuGDBase::Load: this data asset has no import (" + _path + ")");
    }
};

}  // namespace zuSystem
