#pragma once
// A row of the sound table: a clip and how it plays, keyed by the sound id.
#include <string>

#include "config/table_record.h"

namespace ricochet {

struct SoundData {
  int ID = 0;
  std::string Name;          // clip name
  std::string FullPathName;  // resource folder of the clip
  float PanLevel = 0.0f;     // spatial blend: 0 flat, 1 fully positional
  float Volume = 1.0f;
  float MinDistance = 20.0f;  // no attenuation closer than this
  float Spread = 180.0f;      // 3D spread angle in degrees
  int IsLoop = 0;             // 1: loops
  float Delay = 0.0f;         // seconds from the request to the start
  float FadeInTime = 0.5f;    // music: fade-out of the track playing when this one is asked for
  float FadeOutTime = 0.5f;   // music: fade-in of this track
  int CurMaxPlayingCount = 1;
  int Priority = 128;  // a higher number is cut off first
};

template <>
struct TableRecord<SoundData> {
  static constexpr std::string_view name = "SoundData";
  static constexpr auto columns = std::make_tuple(
      Column("ID", &SoundData::ID), Column("Name", &SoundData::Name), Column("FullPathName", &SoundData::FullPathName),
      Column("PanLevel", &SoundData::PanLevel), Column("Volume", &SoundData::Volume),
      Column("MinDistance", &SoundData::MinDistance), Column("Spread", &SoundData::Spread),
      Column("IsLoop", &SoundData::IsLoop), Column("Delay", &SoundData::Delay),
      Column("FadeInTime", &SoundData::FadeInTime), Column("FadeOutTime", &SoundData::FadeOutTime),
      Column("CurMaxPlayingCount", &SoundData::CurMaxPlayingCount), Column("Priority", &SoundData::Priority));
};

}  // namespace ricochet
