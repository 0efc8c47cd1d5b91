// Makes every sound of the game: the effects the sound table names and the music
// loops, synthesised from fixed seeds so a rerun writes the same files.
//   gen_sounds [--out assets]
// Short effects are written as 16-bit WAV, music and long effects as Ogg Vorbis, all
// mono at 22050 Hz.
#include <vorbis/vorbisenc.h>

#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "sound_synth.h"

using namespace synth;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- file writers

std::vector<int16_t> ToPcm(const Buffer& b) {
  std::vector<int16_t> pcm(b.size());
  // Clamping first keeps the scaled value inside int16_t: 1.0 becomes 32767 and -1.0 becomes
  // -32767, while an unclamped 1.2 would overflow the cast.
  for (size_t i = 0; i < b.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

// Writes a 44-byte header followed by the samples. The integers go out in the machine's own byte
// order and WAV is little-endian, so this relies on a little-endian host.
bool WriteWav(const fs::path& file, const Buffer& b) {
  std::vector<int16_t> pcm = ToPcm(b);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
  // The RIFF size counts everything after its own field, which is 36 header bytes plus the data.
  // For 1000 samples that is 2000 data bytes, a RIFF size of 2036 and a file of 2044 bytes.
  out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
  // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes per
  // sample frame, bits per sample. The two factors of 2 and the 16 must change together with the
  // sample type in ToPcm().
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  out.write("data", 4); u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
  return static_cast<bool>(out);
}

bool WriteOgg(const fs::path& file, const Buffer& b, float quality) {
  std::ofstream out(file, std::ios::binary);
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) return false;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "ricochet gen_sounds");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x52434f43);  // fixed serial: identical files on every run
  ogg_page page;
  ogg_packet packet, commentPacket, codePacket;
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  // Vorbis needs its three header packets in this order before any audio. The flush after them
  // forces the pages out, so that the first audio packet starts on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &packet, &commentPacket, &codePacket);
  ogg_stream_packetin(&stream, &packet);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codePacket);
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  const size_t chunk = 1024;
  for (size_t at = 0;; at += chunk) {
    // Takes up to 1024 samples per round, and 0 once the buffer is used up. A buffer of 2500
    // samples gives rounds of 1024, 1024, 452 and then 0.
    size_t n = at < b.size() ? std::min(chunk, b.size() - at) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n), buffer[0]);
    }
    // A count of 0 tells the encoder that the input has ended, so this call must also run in the
    // final, empty round.
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // The packet argument is null because the bitrate manager takes the block in the next call
      // and hands out finished packets through vorbis_bitrate_flushpacket().
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage();
      }
    }
    // Leaves only after the blocks released by the end marker have been drained above; breaking
    // sooner would cut off the end of the sound.
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) writePage();
  // Teardown runs from the users to what they use: the block goes before the dsp state it belongs
  // to, and info goes last because the dsp state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(out);
}

// ---------------------------------------------------------------- effects

// A struck object: decaying sine modes at the given frequencies.
struct Mode {
  // Gain counts relative to the other modes in the sum. Decay is handed to Hit() together with a
  // time in seconds.
  float hz, gain, decay;
};
Buffer Modes(float seconds, std::initializer_list<Mode> modes, float attack = 0.0005f) {
  Buffer b(Samples(seconds), 0.0f);
  for (const Mode& m : modes) {
    // Each mode has its own oscillator because phase has to run on from sample to sample at one
    // frequency; sharing one would blend the modes.
    Sine osc;
    for (size_t i = 0; i < b.size(); ++i) b[i] += osc.Next(m.hz) * m.gain * Hit(i / float(kRate), attack, m.decay);
  }
  return b;
}

// Filtered noise under an envelope.
Buffer NoiseBurst(float seconds, uint64_t seed, Biquad::Kind kind, float hz, float q, float attack, float decay) {
  Noise noise(seed);
  Biquad f;
  f.Set(kind, hz, q);
  Buffer b(Samples(seconds));
  // One filter instance runs through the whole burst, since each output depends on earlier
  // samples. The envelope comes after the filter, so it shapes the filtered sound.
  for (size_t i = 0; i < b.size(); ++i) b[i] = f.Process(noise.White()) * Hit(i / float(kRate), attack, decay);
  return b;
}

// A falling sine: the body of thumps and booms.
Buffer Thump(float seconds, float fromHz, float toHz, float glide, float decay) {
  Sine osc;
  Buffer b(Samples(seconds));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    b[i] = osc.Next(Glide(t, fromHz, toHz, glide)) * Hit(t, 0.001f, decay);
  }
  return b;
}

// Common last stage of the one-shot effects. Normalize() must stay last, because the rumble filter
// and the fades before it change the level and peak is meant for the finished sound.
Buffer Finish(Buffer b, float peak = 0.95f, float tail = 0.02f) {
  RemoveRumbleBelow(b, 30.0f);
  FadeHead(b, 0.0015f);
  FadeTail(b, tail);
  Normalize(b, peak);
  return b;
}

// Three noise layers, a click, a crack and a longer room tail, over a thump. All three draw from
// one generator, so adding or reordering a draw changes every sample after it.
Buffer Shot() {
  const float len = 0.6f;
  Noise noise(106);
  Biquad body, tail;
  Buffer b(Samples(len));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    // At 22050 Hz the 2 ms click covers samples 0 to 44. After that no number is drawn for it.
    float click = t < 0.002f ? noise.White() : 0.0f;
    body.Set(Biquad::Kind::LowPass, Glide(t, 9000.0f, 700.0f, 0.15f), 0.9f);
    tail.Set(Biquad::Kind::LowPass, 1300.0f, 0.7f);
    float crack = body.Process(noise.White()) * Hit(t, 0.0005f, 0.035f);
    float room = tail.Process(noise.White()) * Hit(t, 0.01f, 0.16f) * 0.35f;
    b[i] = click * 0.8f + crack + room;
  }
  Mix(b, Thump(len, 190.0f, 45.0f, 0.09f, 0.07f), 1.1f);
  // Clipping depends on absolute level, so the layer gains above set the amount of distortion as
  // well as the balance. Finish() then brings the result to its peak.
  SoftClip(b, 2.5f);
  return Finish(b, 0.97f, 0.05f);
}

Buffer RicochetMetal() {
  const float len = 0.65f;
  // The partials are not whole multiples of the lowest (2690 / 1830 is about 1.47), which gives a
  // metallic ring instead of a musical note. Higher partials get shorter decays.
  Buffer b = Modes(len, {{1830, 0.5f, 0.22f}, {2690, 0.35f, 0.16f}, {3820, 0.3f, 0.12f}, {4690, 0.2f, 0.08f},
                         {6040, 0.15f, 0.05f}});
  Mix(b, NoiseBurst(0.03f, 108, Biquad::Kind::HighPass, 3000.0f, 0.7f, 0.0002f, 0.004f), 0.8f);
  // The whine of a bullet glancing off: a sine gliding down with a little wobble.
  Sine whine, wobble;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    // The wobble moves the pitch by 2.5 percent either way, 28 times a second: around 4300 Hz that
    // is roughly 4190 to 4410 Hz.
    float hz = Glide(t, 4300.0f, 1500.0f, 0.5f) * (1.0f + 0.025f * wobble.Next(28.0f));
    // Rises in a straight line over 15 ms, then decays with a time constant of 0.2 s. Both
    // branches give 1 at 0.015 s, so there is no jump; at 0.215 s the level is about 0.37.
    float env = t < 0.015f ? t / 0.015f : std::exp(-(t - 0.015f) / 0.2f);
    b[i] += whine.Next(hz) * env * 0.45f;
  }
  return Finish(b, 0.9f, 0.08f);
}

// Grains thrown up by an impact: sparse filtered clicks that thin out.
void Scatter(Buffer& b, uint64_t seed, float seconds, int grains, float lowHz, float highHz, float gain) {
  Noise noise(seed);
  for (int g = 0; g < grains; ++g) {
    float at = seconds * noise.Uniform() * noise.Uniform();  // denser at the start
    // Later grains are quieter as well as rarer. With seconds = 0.22, a grain at 0.11 s gets half
    // the gain before the random factor.
    float level = gain * (1.0f - at / seconds) * noise.Range(0.4f, 1.0f);
    // Adding g to the seed gives each grain its own noise; with one shared seed they would all be
    // filtered copies of the same click.
    Mix(b, NoiseBurst(0.02f, seed + g, Biquad::Kind::BandPass, noise.Range(lowHz, highHz), 1.5f, 0.0003f, 0.003f),
        level, Samples(at));
  }
}

Buffer HitSand() {
  const float len = 0.4f;
  Buffer b = NoiseBurst(len, 109, Biquad::Kind::LowPass, 550.0f, 0.8f, 0.002f, 0.06f);
  Mix(b, Thump(len, 95.0f, 55.0f, 0.08f, 0.05f), 0.8f);
  Scatter(b, 1090, 0.22f, 40, 1500.0f, 4000.0f, 0.35f);
  // Brings the buffer to exactly len whatever length the mixes left, so that the tail fade in
  // Finish() ends where the sound ends.
  b.resize(Samples(len));
  return Finish(b, 0.9f, 0.05f);
}

// Built like the metal hit but with much shorter decays, 0.06 at most against 0.22, so it reads as
// a dry knock and does not ring.
Buffer HitWood() {
  const float len = 0.3f;
  Buffer b = Modes(len, {{205, 0.8f, 0.06f}, {460, 0.6f, 0.04f}, {830, 0.45f, 0.025f}, {1470, 0.3f, 0.015f},
                         {2380, 0.15f, 0.008f}});
  Mix(b, NoiseBurst(0.02f, 110, Biquad::Kind::BandPass, 2200.0f, 1.0f, 0.0002f, 0.003f), 1.0f);
  SoftClip(b, 1.5f);
  return Finish(b, 0.9f, 0.04f);
}

Buffer ThudFloor() {
  const float len = 0.35f;
  Buffer b = Thump(len, 115.0f, 65.0f, 0.06f, 0.08f);
  Mix(b, NoiseBurst(len, 107, Biquad::Kind::LowPass, 320.0f, 0.7f, 0.001f, 0.05f), 0.9f);
  Mix(b, Modes(len, {{150, 0.3f, 0.05f}, {345, 0.25f, 0.03f}, {610, 0.12f, 0.02f}}), 1.0f);
  b.resize(Samples(len));
  SoftClip(b, 1.8f);
  return Finish(b, 0.9f, 0.05f);
}

// The longer decays of the low modes carry the hollow ring, while the noise burst and the quiet
// thump supply the contact itself.
Buffer BoxMetal() {
  const float len = 0.55f;
  Buffer b = Modes(len, {{318, 0.6f, 0.16f}, {747, 0.5f, 0.12f}, {1133, 0.4f, 0.1f}, {1721, 0.3f, 0.07f},
                         {2648, 0.2f, 0.05f}, {3517, 0.12f, 0.03f}});
  Mix(b, NoiseBurst(0.05f, 111, Biquad::Kind::BandPass, 1500.0f, 0.8f, 0.0003f, 0.008f), 0.9f);
  Mix(b, Thump(len, 120.0f, 80.0f, 0.05f, 0.04f), 0.5f);
  b.resize(Samples(len));
  return Finish(b, 0.9f, 0.08f);
}

Buffer Explosion() {
  const float len = 2.6f;
  Noise noise(101);
  Biquad blast, rumble, lfoSmooth;
  lfoSmooth.Set(Biquad::Kind::LowPass, 5.0f, 0.7f);
  Buffer b(Samples(len));
  // Carries over from sample to sample as a leaky sum. The 0.995 factor halves old noise about
  // every 138 samples, roughly 6 ms; without it the sum would drift ever further from zero.
  float brown = 0.0f;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    blast.Set(Biquad::Kind::LowPass, Glide(t, 4000.0f, 160.0f, 0.9f), 0.8f);
    // The initial crack fades in a straight line to nothing at 12 ms, so it stops without a step.
    float crack = t < 0.012f ? noise.White() * (1.0f - t / 0.012f) : 0.0f;
    float body = blast.Process(noise.White()) * Hit(t, 0.004f, 0.35f);
    // Rumble: brown noise, low-passed, swelling and sinking at random.
    brown = 0.995f * brown + 0.05f * noise.White();
    rumble.Set(Biquad::Kind::LowPass, 130.0f, 0.9f);
    // Noise smoothed at 5 Hz is weak, hence the factor of 4 around a centre of 0.6. The clamp on
    // the next line keeps the rumble from dying out, flipping sign or surging.
    float wobble = 0.6f + 4.0f * lfoSmooth.Process(noise.White());
    float low = rumble.Process(brown) * Hit(t, 0.08f, 0.9f) * std::clamp(wobble, 0.2f, 1.4f);
    b[i] = crack * 0.7f + body * 1.1f + low * 3.0f;
  }
  Mix(b, Thump(len, 85.0f, 38.0f, 0.7f, 0.55f), 1.3f);
  Scatter(b, 1010, 1.4f, 60, 900.0f, 3200.0f, 0.15f);
  b.resize(Samples(len));
  SoftClip(b, 2.0f);
  return Finish(b, 0.97f, 0.4f);
}

Buffer GlassShatter() {
  const float len = 1.3f;
  Noise noise(102);
  Buffer b = NoiseBurst(len, 1020, Biquad::Kind::HighPass, 2600.0f, 0.7f, 0.0005f, 0.06f);
  // Lowers the opening burst in place, because it is the buffer itself and has no Mix() gain of
  // its own.
  for (float& v : b) v *= 0.7f;
  Mix(b, Thump(len, 300.0f, 150.0f, 0.05f, 0.03f), 0.3f);
  // Shards: short bright bells at random times, more of them early on.
  for (int s = 0; s < 46; ++s) {
    float at = 0.95f * noise.Uniform() * noise.Uniform();
    float hz = noise.Range(2400.0f, 6200.0f);
    float decay = noise.Range(0.02f, 0.09f);
    float level = noise.Range(0.25f, 0.6f) * (1.0f - 0.6f * at);
    // A shard lasts six times its decay, so 0.09 gives 0.54 s. The caps keep partials under 11025
    // Hz, half the sample rate, above which they would fold back as false tones: 5000 * 2.43 =
    // 12150 becomes 10500.
    Buffer shard = Modes(decay * 6.0f, {{hz, 1.0f, decay}, {std::min(hz * 1.58f, 10200.0f), 0.5f, decay * 0.6f},
                                        {std::min(hz * 2.43f, 10500.0f), 0.25f, decay * 0.4f}});
    Mix(b, shard, level, Samples(at));
  }
  // A late shard can run past the end, for example one starting at 0.9 s and lasting 0.54 s, so
  // the buffer is cut back to 1.3 s before the fade.
  b.resize(Samples(len));
  return Finish(b, 0.9f, 0.15f);
}

// A character shattering: crunchy cracks over a dull thump, with pieces clattering down.
Buffer BodyBreak(uint64_t seed, float pitch) {
  // Pitch scales the frequencies of all layers but none of their times, so a higher voice breaks
  // just as fast.
  const float len = 0.75f;
  Noise noise(seed);
  Buffer b = NoiseBurst(len, seed, Biquad::Kind::BandPass, 950.0f * pitch, 0.9f, 0.001f, 0.08f);
  Mix(b, Thump(len, 140.0f * pitch, 60.0f * pitch, 0.1f, 0.09f), 0.9f);
  for (int c = 0; c < 6; ++c) {
    float at = noise.Range(0.0f, 0.12f);
    Mix(b, NoiseBurst(0.04f, seed + 10 + c, Biquad::Kind::BandPass, noise.Range(1800.0f, 3200.0f) * pitch, 1.2f,
                      0.0003f, 0.006f),
        noise.Range(0.5f, 0.9f), Samples(at));
  }
  // The pieces start after the cracks, between 0.12 and 0.6 s. Each lasts 0.12 s, so the last is
  // over by 0.72 s, inside the buffer.
  for (int p = 0; p < 9; ++p) {
    float at = noise.Range(0.12f, 0.6f);
    float hz = noise.Range(600.0f, 1500.0f) * pitch;
    Mix(b, Modes(0.12f, {{hz, 1.0f, 0.02f}, {hz * 2.3f, 0.4f, 0.012f}}), noise.Range(0.1f, 0.3f) * (1.0f - at),
        Samples(at));
  }
  b.resize(Samples(len));
  SoftClip(b, 1.6f);
  return Finish(b, 0.92f, 0.1f);
}

Buffer BoxBreak() {
  const float len = 0.8f;
  Noise noise(105);
  Buffer b(Samples(len), 0.0f);
  for (int k = 0; k < 5; ++k) {  // the planks giving way
    // The first plank breaks at time 0 and at full level so the sound starts at once; the others
    // follow at random, and quieter.
    float at = k == 0 ? 0.0f : noise.Range(0.01f, 0.2f);
    // One factor moves all four modes together, so each plank keeps the same timbre at another
    // pitch: at 1.3 the 190 Hz mode becomes 247 Hz.
    float f = noise.Range(0.8f, 1.3f);
    Mix(b, Modes(0.3f, {{190 * f, 0.8f, 0.05f}, {440 * f, 0.6f, 0.035f}, {790 * f, 0.4f, 0.02f}, {1400 * f, 0.25f, 0.01f}}),
        k == 0 ? 1.0f : noise.Range(0.3f, 0.7f), Samples(at));
  }
  Mix(b, NoiseBurst(len, 1050, Biquad::Kind::HighPass, 1600.0f, 0.7f, 0.002f, 0.09f), 0.35f);  // splinters
  Scatter(b, 1051, 0.5f, 30, 1200.0f, 3500.0f, 0.3f);
  b.resize(Samples(len));
  SoftClip(b, 1.5f);
  return Finish(b, 0.9f, 0.1f);
}

Buffer Throw() {
  const float len = 0.42f;
  Noise noise(207);
  Biquad band;
  Buffer b(Samples(len));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    float k = t / len;
    // The band rises from 450 Hz to 1950 Hz and falls back. The 0.8 power moves the top ahead of
    // the middle, to k = 0.42 or about 0.18 s.
    float centre = 450.0f + 1500.0f * std::sin(kPi * std::pow(k, 0.8f));
    band.Set(Biquad::Kind::BandPass, centre, 1.8f);
    // Silent at both ends. A fractional power needs a base that is not negative, which holds while
    // k stays between 0 and 1.
    float swell = std::pow(std::sin(kPi * k), 1.6f);
    b[i] = band.Process(noise.White()) * swell;
  }
  return Finish(b, 0.8f, 0.02f);
}

Buffer ButtonClick() {
  const float len = 0.09f;
  // The three modes are harmonics of 1320 Hz and give a small clean tone; the shorter 620 Hz mode
  // mixed in next adds the tap.
  Buffer b = Modes(len, {{1320, 0.8f, 0.018f}, {2640, 0.25f, 0.01f}, {3960, 0.08f, 0.006f}}, 0.0008f);
  Mix(b, Modes(len, {{620, 0.6f, 0.008f}}, 0.0005f), 1.0f);
  return Finish(b, 0.8f, 0.02f);
}

Buffer GoldReceived() {
  const float len = 1.1f;
  Buffer b(Samples(len), 0.0f);
  // Coins landing one after another, each a small bright bell a little higher.
  const std::array<float, 6> notes = {88, 91, 95, 100, 96, 100};  // E6 G6 B6 E7 C7 E7
  const std::array<float, 6> times = {0.0f, 0.07f, 0.14f, 0.22f, 0.3f, 0.36f};
  for (size_t c = 0; c < notes.size(); ++c) {
    float hz = MidiToHz(notes[c]);
    // Each coin rings for 0.7 s, so the last, starting at 0.36 s, ends at 1.06 s, within the 1.1 s
    // buffer.
    Buffer coin = Modes(0.7f, {{hz, 1.0f, 0.22f}, {std::min(hz * 2.76f, 10400.0f), 0.35f, 0.08f},
                               {std::min(hz * 1.5f, 10400.0f), 0.2f, 0.12f}},
                        0.001f);
    Mix(b, NoiseBurst(0.01f, 203 + c, Biquad::Kind::HighPass, 5000.0f, 0.7f, 0.0002f, 0.002f), 0.3f,
        Samples(times[c]));
    Mix(b, coin, c + 1 == notes.size() ? 0.9f : 0.7f, Samples(times[c]));
  }
  b.resize(Samples(len));
  return Finish(b, 0.85f, 0.2f);
}

// ---------------------------------------------------------------- music

struct Chord {
  int root;  // semitones above the key
  bool minor;
};

struct Track {
  std::string name;
  // Drives only the lead line in Melody(); the drums use their own fixed seeds, so all tracks
  // share one kit.
  uint64_t seed;
  float bpm;
  int key;  // MIDI note of the key's root
  bool minorKey;
  // Music() repeats it with bar % 4, and Melody() takes the fourth chord for its ending.
  std::array<Chord, 4> progression;  // one chord per bar, played twice
  bool fourOnTheFloor;
  bool sixteenthHats;
};

constexpr int kStepsPerBar = 16;
// Melody() is written for eight bars: it copies its phrase four bars on and places its ending in
// bar 7. Changing this number means changing that code as well.
constexpr int kBars = 8;

// The drums and notes below skip Finish(): their levels are set by the gains in Music(), and only
// the complete loop is normalised.
Buffer Kick() {
  Buffer b = Thump(0.3f, 160.0f, 48.0f, 0.06f, 0.13f);
  Mix(b, NoiseBurst(0.01f, 1, Biquad::Kind::HighPass, 2000.0f, 0.7f, 0.0002f, 0.002f), 0.3f);
  SoftClip(b, 1.5f);
  return b;
}

Buffer Snare() {
  Buffer b = NoiseBurst(0.25f, 2, Biquad::Kind::BandPass, 1900.0f, 0.6f, 0.001f, 0.07f);
  Mix(b, Thump(0.25f, 230.0f, 180.0f, 0.03f, 0.04f), 0.6f);
  return b;
}

Buffer Crash() {
  Buffer b = NoiseBurst(1.2f, 5, Biquad::Kind::HighPass, 4500.0f, 0.7f, 0.002f, 0.35f);
  Mix(b, NoiseBurst(1.2f, 6, Biquad::Kind::BandPass, 8000.0f, 1.2f, 0.002f, 0.5f), 0.6f);
  return b;
}

Buffer Hat(bool open, uint64_t seed) {
  return NoiseBurst(open ? 0.2f : 0.06f, seed, Biquad::Kind::HighPass, 7000.0f, 0.8f, 0.0005f, open ? 0.07f : 0.018f);
}

// A saw with a pulse one octave lower beneath it. The buffer runs 0.03 s past the note so that the
// gate can close gradually instead of clicking.
Buffer BassNote(float hz, float seconds) {
  BlepOsc osc, sub;
  Biquad lp;
  Buffer b(Samples(seconds + 0.03f));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    // The cutoff starts at 1650 Hz and sinks towards 250 Hz with a time constant of 60 ms, which
    // gives each note its pluck.
    lp.Set(Biquad::Kind::LowPass, 250.0f + 1400.0f * std::exp(-t / 0.06f), 1.1f);
    float gate = t < seconds ? 1.0f : std::max(0.0f, 1.0f - (t - seconds) / 0.03f);
    float v = osc.Saw(hz) * 0.7f + sub.Pulse(hz * 0.5f, 0.5f) * 0.3f;
    b[i] = lp.Process(v) * Hit(t, 0.003f, 0.25f) * gate;
  }
  return b;
}

Buffer StabChord(const std::array<float, 3>& hz, float seconds) {
  Buffer b(Samples(seconds + 0.08f), 0.0f);
  for (float f : hz) {
    // Two copies of each note, 0.3 percent below and above, beat slowly against each other: 440 Hz
    // becomes about 438.7 and 441.3. Each copy needs its own oscillator and filter, as both carry
    // state.
    for (float detune : {0.997f, 1.003f}) {
      BlepOsc osc;
      Biquad lp;
      lp.Set(Biquad::Kind::LowPass, 2300.0f, 0.8f);
      for (size_t i = 0; i < b.size(); ++i) {
        float t = i / float(kRate);
        b[i] += lp.Process(osc.Pulse(f * detune, 0.32f)) * Hit(t, 0.002f, 0.07f) * 0.5f;
      }
    }
  }
  return b;
}

Buffer LeadNote(float hz, float seconds) {
  BlepOsc osc;
  Sine vibrato;
  Biquad lp;
  lp.Set(Biquad::Kind::LowPass, 3200.0f, 0.9f);
  Buffer b(Samples(seconds + 0.06f));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / float(kRate);
    // Vibrato waits 0.12 s, so short notes stay plain. The vibrato oscillator does not run before
    // then, and its depth is 0.6 percent.
    float vib = t > 0.12f ? 1.0f + 0.006f * vibrato.Next(5.5f) : 1.0f;
    // Rises over 6 ms, then settles from 1 towards a held level of 0.65. The next line multiplies
    // in a 60 ms release, which therefore starts from wherever the level is.
    float env = (t < 0.006f ? t / 0.006f : 0.65f + 0.35f * std::exp(-(t - 0.006f) / 0.08f));
    if (t > seconds) env *= std::max(0.0f, 1.0f - (t - seconds) / 0.06f);
    float v = osc.Pulse(hz * vib, 0.5f) * 0.6f;
    b[i] = lp.Process(v) * env;
  }
  return b;
}

// Returns root, third and fifth as MIDI notes. The first chord of level_theme_1, key 62 with root
// 9 and minor, gives 71, 74, 78.
std::array<int, 3> ChordTones(const Track& track, const Chord& chord) {
  int root = track.key + chord.root;
  return {root, root + (chord.minor ? 3 : 4), root + 7};
}

// A catchy line: a four-bar phrase of pentatonic notes that lands on chord tones, played
// again with a new last bar.
std::vector<std::pair<int, int>> Melody(const Track& track, std::vector<int>& lengths) {
  static const std::array<std::array<int, kStepsPerBar>, 4> rhythms = {{
      {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0},
      {1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0},
      {1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0},
      {1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0},
  }};
  // Seeded afresh on each call, so printing the melodies gives the same notes that Music() plays.
  // The order of draws is part of the tune: an extra draw changes what follows.
  Noise noise(track.seed);
  const std::array<int, 5> scale = track.minorKey ? std::array<int, 5>{0, 3, 5, 7, 10} : std::array<int, 5>{0, 2, 4, 7, 9};
  std::vector<int> pool;
  // Offsets 12 to 28 above the key leave 8 scale notes in a major key (12, 14, 16, 19, 21, 24, 26,
  // 28) and 7 in a minor one (12, 15, 17, 19, 22, 24, 27).
  for (int n = track.key + 12; n <= track.key + 28; ++n) {
    int degree = ((n - track.key) % 12 + 12) % 12;
    if (std::find(scale.begin(), scale.end(), degree) != scale.end()) pool.push_back(n);
  }
  // Bars alternate between these two patterns. The values index rhythms, so they must stay within
  // 0 to 3.
  std::array<int, 2> phraseRhythm = {noise.Int(0, 4), noise.Int(0, 4)};
  std::vector<std::pair<int, int>> notes;  // (step, midi note)
  size_t at = pool.size() / 2;
  for (int bar = 0; bar < 4; ++bar) {
    const auto& rhythm = rhythms[static_cast<size_t>(phraseRhythm[static_cast<size_t>(bar % 2)])];
    auto tones = ChordTones(track, track.progression[static_cast<size_t>(bar)]);
    for (int step = 0; step < kStepsPerBar; ++step) {
      if (!rhythm[static_cast<size_t>(step)]) continue;
      if (step == 0 || step == 8) {
        // Strong beats: the pool note nearest the current one that belongs to the chord.
        size_t best = at;
        int bestDistance = 1000;
        for (size_t i = 0; i < pool.size(); ++i) {
          // Adding 120, a multiple of 12, keeps the operand positive without changing the degree,
          // so the remainder is the distance above the chord root.
          int degree = (pool[i] - tones[0] + 120) % 12;
          bool chordTone = degree == 0 || degree == tones[1] - tones[0] || degree == 7;
          // The random extra 1 lets a slightly farther chord tone win now and then, so the line
          // does not always settle on the same note. It is drawn for non-chord notes too.
          int distance = std::abs(static_cast<int>(i) - static_cast<int>(at)) + (noise.Uniform() < 0.3f ? 1 : 0);
          if (chordTone && distance < bestDistance) best = i, bestDistance = distance;
        }
        at = best;
      } else {
        int move = noise.Int(-2, 3);
        // Near the edges the step is turned inward: with 8 pool notes, indexes 0 and 1 move up and
        // 6 and 7 move down. The clamp is the final bound on the index.
        if (at < 2) move = std::abs(move);
        if (at + 3 > pool.size()) move = -std::abs(move);
        at = static_cast<size_t>(std::clamp(static_cast<int>(at) + move, 0, static_cast<int>(pool.size()) - 1));
      }
      notes.emplace_back(bar * kStepsPerBar + step, pool[at]);
    }
  }
  // Second half: the same first three bars, then an ending on the key's root.
  size_t firstHalf = notes.size();
  // firstHalf is taken beforehand because the loop appends to the vector it reads. Notes are in
  // step order, so the first one in bar 3 ends the copy.
  for (size_t i = 0; i < firstHalf; ++i) {
    if (notes[i].first >= 3 * kStepsPerBar) break;
    notes.emplace_back(notes[i].first + 4 * kStepsPerBar, notes[i].second);
  }
  int lastBar = 7 * kStepsPerBar;
  // Root of the fourth chord, raised an octave. For menu_theme that is 60 + 12 + 5 = 77, so the
  // closing notes are 84, 81, 77, 84.
  int home = track.key + 12 + (track.progression[3].root % 12);
  notes.emplace_back(lastBar + 0, home + 7);
  notes.emplace_back(lastBar + 3, home + 4 - (track.progression[3].minor ? 1 : 0));
  notes.emplace_back(lastBar + 6, home);
  notes.emplace_back(lastBar + 8, home + 7);
  // Each note lasts until the next one, at most a quarter note.
  lengths.clear();
  for (size_t i = 0; i < notes.size(); ++i) {
    // The last note is measured to the first note of the next time round the loop. It starts at
    // step 120, so 8 steps remain and the cap makes it 4.
    int next = i + 1 < notes.size() ? notes[i + 1].first : kBars * kStepsPerBar + notes[0].first;
    lengths.push_back(std::min(next - notes[i].first, 4));
  }
  return notes;
}

Buffer Music(const Track& track) {
  // Samples per sixteenth note, rounded once to a whole number; positions and the loop length are
  // multiples of it, so nothing drifts. At 118 bpm it is 2803, making a loop of 358784 samples,
  // about 16.3 s.
  const size_t step = static_cast<size_t>(std::lround(kRate * 60.0 / track.bpm / 4.0));
  const float stepSeconds = static_cast<float>(step) / kRate;
  Buffer loop(step * kStepsPerBar * kBars, 0.0f);
  Buffer kick = Kick(), snare = Snare(), closedHat = Hat(false, 3), openHat = Hat(true, 4), crash = Crash();

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = track.progression[static_cast<size_t>(bar % 4)];
    auto tones = ChordTones(track, chord);
    size_t barStart = static_cast<size_t>(bar) * kStepsPerBar * step;
    // Drums.
    for (int s = 0; s < kStepsPerBar; ++s) {
      size_t at = barStart + static_cast<size_t>(s) * step;
      bool kickHere = track.fourOnTheFloor ? s % 4 == 0 : (s == 0 || s == 6 || s == 8 || s == 11);
      if (kickHere) MixLooped(loop, kick, 0.9f, at);
      // In the last bar the run replaces the normal snare on step 12 and rises through gains 0.25,
      // 0.31, 0.37 and 0.43.
      bool fill = bar == kBars - 1 && s >= 12;  // a snare run into the top of the loop
      if (fill) MixLooped(loop, snare, 0.25f + 0.06f * static_cast<float>(s - 12), at);
      else if (s == 4 || s == 12) MixLooped(loop, snare, 0.45f, at);
      if (s == 0 && bar % 4 == 0) MixLooped(loop, crash, 0.12f, at);
      if (s % 4 == 2) MixLooped(loop, s == 14 && bar % 2 == 1 ? openHat : closedHat, 0.22f, at);
      else if (track.sixteenthHats && s % 2 == 1) MixLooped(loop, closedHat, 0.08f, at);
    }
    // Bass: octave-jumping eighths on the chord root.
    int bassRoot = tones[0] - 24;
    // Keeps the bass from dropping below MIDI note 33. The lowest root in the table is 57 in
    // level_theme_4, and 57 - 24 = 33 just stays.
    if (bassRoot < 33) bassRoot += 12;
    static const std::array<int, 8> bassLine = {0, 12, 0, 12, 0, 12, 7, 12};
    for (int e = 0; e < 8; ++e) {
      MixLooped(loop, BassNote(MidiToHz(static_cast<float>(bassRoot + bassLine[static_cast<size_t>(e)])), stepSeconds * 1.6f),
                0.32f, barStart + static_cast<size_t>(e) * 2 * step);
    }
    // Off-beat chord stabs give the lift.
    std::array<float, 3> chordHz = {MidiToHz(static_cast<float>(tones[0])), MidiToHz(static_cast<float>(tones[1])),
                                    MidiToHz(static_cast<float>(tones[2]))};
    Buffer stab = StabChord(chordHz, stepSeconds);
    for (int s = 2; s < kStepsPerBar; s += 4) MixLooped(loop, stab, 0.16f, barStart + static_cast<size_t>(s) * step);
  }
  // Lead, with a dotted-eighth echo.
  Buffer lead(loop.size(), 0.0f);
  std::vector<int> lengths;
  auto notes = Melody(track, lengths);
  for (size_t i = 0; i < notes.size(); ++i) {
    // The note is held for 85 percent of its length, which leaves room for the release before the
    // next one.
    MixLooped(lead, LeadNote(MidiToHz(static_cast<float>(notes[i].second)), stepSeconds * lengths[i] * 0.85f), 0.24f,
              static_cast<size_t>(notes[i].first) * step);
  }
  Buffer echo(lead.size(), 0.0f);
  size_t delay = step * 3;
  for (int pass = 0; pass < 3; ++pass) {  // around the loop until the echo settles
    // Adding the size before subtracting delay keeps the unsigned index from wrapping below zero.
    // The first delay samples read the echo's end, still silent in the first pass, which is why
    // more passes follow. Repeats come back at 0.35, 0.105, 0.0315 of the lead.
    for (size_t i = 0; i < echo.size(); ++i) echo[i] = lead[(i + echo.size() - delay) % echo.size()] * 0.35f +
                                                    echo[(i + echo.size() - delay) % echo.size()] * 0.3f;
  }
  Mix(loop, lead, 1.0f);
  Mix(loop, echo, 1.0f);
  // The looped filter stands in for Finish() here, whose fades would leave a dip each time the
  // music starts over.
  RemoveRumbleBelowLooped(loop, 30.0f);
  SoftClip(loop, 1.2f);
  Normalize(loop, 0.9f);
  return loop;
}

// Built on first use and kept for the whole run, so the returned reference stays valid. Each name
// becomes the file name under Sound/Music.
const std::vector<Track>& Tracks() {
  static const std::vector<Track> tracks = {
      {"menu_theme", 1, 118.0f, 60, false, {{{0, false}, {7, false}, {9, true}, {5, false}}}, false, false},
      {"level_theme_1", 2, 124.0f, 62, false, {{{9, true}, {5, false}, {0, false}, {7, false}}}, true, false},
      {"level_theme_2", 3, 130.0f, 64, true, {{{0, true}, {8, false}, {3, false}, {10, false}}}, true, true},
      {"level_theme_3", 4, 134.0f, 65, false, {{{0, false}, {9, true}, {5, false}, {7, false}}}, true, true},
      {"level_theme_4", 5, 138.0f, 57, true, {{{0, true}, {10, false}, {8, false}, {7, false}}}, true, true},
  };
  return tracks;
}

struct Effect {
  std::string name;
  std::function<Buffer()> make;
  // Chooses both the writer and the file extension in main().
  bool ogg;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sound effects and music"};
  std::string out = "assets";
  app.add_option("--out", out, "Asset folder to write Sound/Effect and Sound/Music into");
  bool printMelodies = false;
  app.add_flag("--melodies", printMelodies, "Print each track's lead line (step:note) and stop");
  // This macro returns from main() on a bad argument or --help, so nothing is written in those
  // cases.
  CLI11_PARSE(app, argc, argv);
  if (printMelodies) {
    static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (const Track& track : Tracks()) {
      std::vector<int> lengths;
      std::printf("%s:", track.name.c_str());
      // MIDI octaves start at -1, hence the subtraction: 60 prints as C4 and 81 as A5.
      for (auto [step, note] : Melody(track, lengths)) std::printf(" %d:%s%d", step, names[note % 12], note / 12 - 1);
      std::printf("\n");
    }
    return 0;
  }

  const std::vector<Effect> effects = {
      {"shot", Shot, false},
      {"ricochet_metal", RicochetMetal, false},
      {"hit_sand", HitSand, false},
      {"hit_wood", HitWood, false},
      {"thud_floor", ThudFloor, false},
      {"box_metal", BoxMetal, false},
      {"explosion", Explosion, true},
      {"glass_shatter", GlassShatter, true},
      {"enemy_break", [] { return BodyBreak(103, 1.0f); }, true},
      {"hostage_break", [] { return BodyBreak(104, 1.25f); }, true},
      {"box_break", BoxBreak, true},
      {"throw", Throw, false},
      {"button_click", ButtonClick, false},
      {"gold_received", GoldReceived, true},
  };
  fs::path effectDir = fs::path(out) / "Sound" / "Effect";
  fs::path musicDir = fs::path(out) / "Sound" / "Music";
  // Existing folders are fine; a folder that cannot be created throws and ends the run before any
  // sound is made.
  fs::create_directories(effectDir);
  fs::create_directories(musicDir);
  int failures = 0;
  // The writer has returned by the time this runs, so its stream is closed and the size on disk is
  // final. The size is read only on success, since file_size() throws for a missing file.
  auto report = [&](const fs::path& file, const Buffer& b, bool ok) {
    if (!ok) ++failures;
    std::printf("%-40s %6.2f s  peak %.2f  %7ju bytes%s\n", file.string().c_str(), b.size() / double(kRate), Peak(b),
                static_cast<uintmax_t>(ok ? fs::file_size(file) : 0), ok ? "" : "  FAILED");
  };
  for (const Effect& effect : effects) {
    Buffer b = effect.make();
    fs::path file = effectDir / (effect.name + (effect.ogg ? ".ogg" : ".wav"));
    report(file, b, effect.ogg ? WriteOgg(file, b, 0.4f) : WriteWav(file, b));
  }
  for (const Track& track : Tracks()) {
    Buffer b = Music(track);
    fs::path file = musicDir / (track.name + ".ogg");
    report(file, b, WriteOgg(file, b, 0.3f));
  }
  // A failed file does not stop the others; it shows up in the exit code, so a calling script can
  // notice it.
  return failures == 0 ? 0 : 1;
}
