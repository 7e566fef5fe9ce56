#pragma once
// The titles and texts a reminder of one kind draws from.
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;

    void Reflect(engine::Reflector& r) {
        r.Field("ListTitles", ListTitles);
        r.Field("ListContents", ListContents);
    }
};
