#pragma once

#include "base/Services.hpp"
#include "data/TuningTables.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tuning records read this run, one a table, and which tables fell back to their stand-in. One
// service object, made with the game's services; dropping it forgets every record at once.
class TuningRecords : public Service<TuningRecords> {
public:
    template <class T>
    [[nodiscard]] const T* Find() const {
        for (const Record& record : m_Records) {
            if (record.key == Key<T>()) return static_cast<const T*>(record.value.get());
        }
        return nullptr;
    }
    template <class T>
    const T& Keep(T value) {
        auto kept = std::make_shared<const T>(std::move(value));
        const T& result = *kept;
        m_Records.push_back({Key<T>(), std::move(kept)});
        return result;
    }
    template <class T>
    void Forget() {
        std::erase_if(m_Records, [](const Record& record) { return record.key == Key<T>(); });
    }

    // Why the table `asset` is a stand-in in this run; empty while it is the real one (or unread).
    [[nodiscard]] std::string StandInFailure(std::string_view asset) const;
    void NoteStandIn(std::string_view asset, std::string failure);
    void ForgetStandIn(std::string_view asset);
    void ForgetStandIns() { m_StandIns.clear(); }

private:
    struct Record {
        const void* key;
        std::shared_ptr<const void> value;
    };
    struct StandIn {
        std::string asset;
        std::string failure;
    };

    // One address a record type, so a lookup compares pointers.
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }

    std::vector<Record> m_Records;
    std::vector<StandIn> m_StandIns;
};

// One tuning record per run, read from its data asset on first use and kept by TuningRecords. A
// record type T provides ASSET_NAME, FromAsset(const DataAsset&) (which throws DataAssetError on bad
// data) and Fallback(): a small table that cannot divide by zero, used when the asset is missing or
// wrong. The failure is logged once, naming the asset and the member, and noted with TuningTables:
// the game checks every table before it starts, so only tools and tests go on with a fallback.
template <class T>
class AssetCache {
public:
    [[nodiscard]] static const T& Get() {
        TuningRecords& records = TuningRecords::Instance();
        if (const T* kept = records.Find<T>()) return *kept;
        try {
            return records.Keep<T>(T::FromAsset(DataAssets::Load(T::ASSET_NAME)));
        } catch (const DataAssetError& error) {
            Log::Error("{} (going on with a built-in stand-in table; nothing is saved)", error.what());
            records.NoteStandIn(T::ASSET_NAME, error.what());
            return records.Keep<T>(T::Fallback());
        }
    }

    // Forgets the record; the next Get reads the asset again (tests, after DataAssets::ClearCache).
    // The records are made here if the test has not made the game's services.
    static void Reset() {
        TuningRecords& records = Services::Make<TuningRecords>();
        records.Forget<T>();
        records.ForgetStandIn(T::ASSET_NAME);
    }
};
