/*
 * Turns WAV and Ogg Vorbis files into clips of 16-bit mono or stereo samples, or into streamed
 * clips that keep the encoded Ogg bytes. A load by resource path first asks an optional
 * process-wide store of kept clips, then finds and reads the file and picks a decoder by its
 * leading bytes. The decoders report through a Decoded value whose error text decides whether the
 * clip is marked Loaded. A null result means no file, an unreadable one or an unknown format; a
 * recognised file that fails to decode gives a clip that is not Loaded.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kAudioExtensions = {".ogg", ".wav"};

// The length test comes first, so a short file never reads past its end. Finding "WAVE" at 8 needs
// at least 12 bytes.
bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic, size_t at = 0) {
  return bytes.size() >= at + magic.size() && std::memcmp(bytes.data() + at, magic.data(), magic.size()) == 0;
}

// Reading an Ogg stream from memory.
struct MemoryStream {
  // A view only: the bytes must outlive the stream and the OggVorbis_File reading through it.
  std::span<const uint8_t> bytes;
  // Stays between 0 and bytes.size(), which keeps the subtraction in ReadMemory from wrapping.
  size_t position = 0;
};

// Follows fread: returns whole items, not bytes, and 0 at the end. With 10 bytes left, a request
// for 4 items of 4 bytes copies 8 and returns 2.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  size_t items = std::min(count, (stream->bytes.size() - stream->position) / size);
  if (items > 0) std::memcpy(out, stream->bytes.data() + stream->position, items * size);
  stream->position += items * size;
  return items;
}

// Follows fseek: 0 on success, -1 with the position unchanged when the target lies outside the
// data. The end itself is a valid target, which vorbisfile seeks to when it measures the stream.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream->position)
                                          : static_cast<ogg_int64_t>(stream->bytes.size());
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes.size())) return -1;
  stream->position = static_cast<size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

// What a decoder hands back. When error is not empty the other fields must not be used, since
// samples may hold a partly decoded stream.
struct Decoded {
  std::vector<int16_t> samples;
  int frequency = 0;
  int channels = 0;
  std::string error;
};

// Opens the Ogg Vorbis stream read from `stream` and takes its rate and channels into
// `out`; false, with out.error, when it is not one.
bool OpenVorbis(MemoryStream& stream, OggVorbis_File& file, Decoded& out) {
  // The close callback is null because the bytes belong to the caller. The file keeps a pointer to
  // the stream, so the stream must stay in place until ov_clear.
  ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  // A failed open needs no ov_clear; after a successful one each caller must call it.
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
    out.error = "not a readable Ogg Vorbis stream";
    return false;
  }
  vorbis_info* info = ov_info(&file, -1);
  // Missing info becomes zeros, which PlayableLayout then refuses.
  out.frequency = info ? static_cast<int>(info->rate) : 0;
  out.channels = info ? info->channels : 0;
  return true;
}

// Whether the stream's rate and channels are ones we play; out.error says why not.
bool PlayableLayout(Decoded& out) {
  // Also guarantees a non-zero channel count, by which Decode later divides.
  if (out.channels >= 1 && out.channels <= 2 && out.frequency > 0) return true;
  out.error = "only mono and stereo streams are played";
  return false;
}

// Decodes the whole stream into interleaved samples, appending one ov_read block at a time until
// it returns 0.
Decoded DecodeVorbis(std::span<const uint8_t> bytes) {
  Decoded out;
  MemoryStream stream{bytes};
  OggVorbis_File file;
  if (!OpenVorbis(stream, file, out)) return out;
  if (!PlayableLayout(out)) {
    ov_clear(&file);
    return out;
  }
  // The length in the stream's last page is only a hint: a damaged file may claim anything.
  constexpr ogg_int64_t kLongestHint = 48000LL * 60 * 10;
  ogg_int64_t total = ov_pcm_total(&file, -1);
  // The total counts frames, so it is multiplied by the channels: 48000 stereo frames reserve
  // 96000 samples. A total above 28,800,000 frames only skips the reservation; the samples are
  // still decoded and the vector grows as needed.
  if (total > 0 && total <= kLongestHint) out.samples.reserve(static_cast<size_t>(total) * out.channels);
  std::array<char, 8192> buffer;
  int section = 0;
  for (;;) {
    // Asks for signed 16-bit samples in the machine's byte order. The result is a byte count and
    // may be less than the buffer holds.
    long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1,
                       &section);
    if (got == 0) break;
    if (got < 0) {
      if (got == OV_HOLE) continue;  // a gap in the stream: keep what follows
      out.error = "damaged Ogg Vorbis data";
      break;
    }
    size_t old = out.samples.size();
    // Bytes become samples here: 4096 bytes add 2048 entries.
    out.samples.resize(old + static_cast<size_t>(got) / 2);
    std::memcpy(out.samples.data() + old, buffer.data(), static_cast<size_t>(got) / 2 * 2);
  }
  ov_clear(&file);
  return out;
}

// What a stream's headers say: its rate, channels and length in frames.
Decoded ReadVorbisHeaders(std::span<const uint8_t> bytes, int64_t& frames) {
  Decoded out;
  MemoryStream stream{bytes};
  OggVorbis_File file;
  if (!OpenVorbis(stream, file, out)) return out;
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  ov_clear(&file);
  // The length is checked only when the layout passed, so a layout error keeps its own message. A
  // negative total is an error code and ends as 0 frames.
  if (PlayableLayout(out) && total <= 0) out.error = "the stream's length cannot be read";
  frames = total > 0 ? total : 0;
  return out;
}

// Every chunk must fit in the file: the WAV reader would otherwise reserve whatever
// size a damaged header claims.
bool ChunksFit(std::span<const uint8_t> bytes, std::string& error) {
  // Chunks begin after "RIFF", a four-byte size and "WAVE".
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t length = static_cast<uint32_t>(bytes[at + 4]) | static_cast<uint32_t>(bytes[at + 5]) << 8 |
                      static_cast<uint32_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(bytes[at + 7]) << 24;
    // The loop condition ensures at + 8 is within the file, so this subtraction cannot wrap,
    // whereas adding a huge claimed length might on a 32-bit size_t.
    if (length > bytes.size() - at - 8) {
      std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
      // A damaged id may hold control bytes, which would otherwise reach the log.
      for (char& c : id) c = (c >= 32 && c < 127) ? c : '?';
      error = fmt::format("the \"{}\" chunk at byte {} runs past the end of the file", id, at);
      return false;
    }
    // Chunks are padded to an even length: one of 5 bytes at 12 puts the next at 12 + 8 + 5 + 1 =
    // 26.
    at += 8 + length + (length & 1);
  }
  return true;
}

// Lets SDL parse the file, then converts only the sample format to 16-bit; rate and channel count
// stay as they were. The SDL buffer must be freed on every way out after loading.
Decoded DecodeWav(std::span<const uint8_t> bytes) {
  Decoded out;
  if (!ChunksFit(bytes, out.error)) return out;
  SDL_AudioSpec wavFormat;
  Uint8* raw = nullptr;
  Uint32 rawLength = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close rw itself, on failure too.
  if (SDL_LoadWAV_RW(rw, 1, &wavFormat, &raw, &rawLength) == nullptr) {
    out.error = SDL_GetError();
    return out;
  }
  if (wavFormat.channels < 1 || wavFormat.channels > 2) {
    out.error = "only mono and stereo files are played";
    SDL_FreeWAV(raw);
    return out;
  }
  // An empty data chunk leaves no buffer at all: nothing to copy, convert or play.
  if (raw == nullptr || rawLength == 0) {
    out.error = "the file holds no samples";
    SDL_FreeWAV(raw);
    return out;
  }
  SDL_AudioCVT cvt;
  // Negative means an error, 0 that the data is already in the wanted format, and 1 that a
  // conversion must run.
  int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, wavFormat.channels, wavFormat.freq);
  if (built < 0) {
    out.error = SDL_GetError();
    SDL_FreeWAV(raw);
    return out;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
  // the input.
  std::vector<uint8_t> work(static_cast<size_t>(rawLength) * std::max(cvt.len_mult, 1));
  std::memcpy(work.data(), raw, rawLength);
  SDL_FreeWAV(raw);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(rawLength);
  if (built > 0 && SDL_ConvertAudio(&cvt) < 0) {
    out.error = SDL_GetError();
    return out;
  }
  // Without a conversion the raw length applies. 1000 bytes of 8-bit mono become 2000 bytes, hence
  // 1000 samples.
  size_t length = built > 0 ? static_cast<size_t>(cvt.len_cvt) : rawLength;
  out.samples.resize(length / 2);
  if (!out.samples.empty()) std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
  out.frequency = wavFormat.freq;
  out.channels = wavFormat.channels;
  return out;
}

}  // namespace

namespace {

bool g_keepDecoded = false;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& DecodedClips() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
  return clips;
}

}  // namespace

// Turning this off empties the store, but clips still held elsewhere live on through their shared
// pointers.
void AudioClip::KeepDecoded(bool keep) {
  g_keepDecoded = keep;
  if (!keep) DecodedClips().clear();
}

namespace {

std::shared_ptr<AudioClip> LoadKept(std::string_view resourcePath, bool streamed,
                                    std::shared_ptr<AudioClip> (*load)(std::string_view, bool)) {
  if (!g_keepDecoded) return load(resourcePath, streamed);
  // The prefix keeps the decoded and streamed forms of one path apart, as they hold different
  // data.
  const std::string key = (streamed ? "stream:" : "") + std::string(resourcePath);
  auto kept = DecodedClips().find(key);
  if (kept != DecodedClips().end()) return kept->second;
  auto clip = load(resourcePath, streamed);
  // A null result is not kept, so a missing file is looked for again next time. A clip that failed
  // to decode is kept and returned as it is.
  if (clip) DecodedClips().emplace(key, clip);
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) { return LoadKept(resourcePath, false, LoadFile); }

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(std::string_view resourcePath) {
  return LoadKept(resourcePath, true, LoadFile);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(std::string_view resourcePath, bool streamed) {
  auto file = Resources::Locate(resourcePath, kAudioExtensions);
  if (!file) return nullptr;
  auto text = Resources::ReadFile(*file);
  if (!text) {
    Log::Error("Audio clip {}: the file cannot be read", file->string());
    return nullptr;
  }
  // A view into text, which dies on return, so both paths below must copy what they keep.
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size());
  return streamed ? OpenStreamed(file->string(), bytes) : Decode(file->string(), bytes);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view name, std::span<const uint8_t> bytes) {
  Decoded decoded;
  if (StartsWith(bytes, "OggS")) {
    decoded = DecodeVorbis(bytes);
  } else if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) {
    decoded = DecodeWav(bytes);
  } else {
    Log::Error("Audio clip {}: not a WAV or Ogg Vorbis file", name);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::string(name);
  if (!decoded.error.empty()) {
    Log::Error("Audio clip {}: {}", name, decoded.error);
    return clip;  // not ready: callers skip it
  }
  clip->frequency_ = decoded.frequency;
  clip->channels_ = decoded.channels;
  // Frames, not samples: 88200 stereo samples are 44100 frames. Must be computed before the
  // samples are moved away.
  clip->frames_ = static_cast<int64_t>(decoded.samples.size()) / decoded.channels;
  clip->data_ = std::move(decoded.samples);
  clip->loadState_ = AudioDataLoadState::Loaded;
  return clip;
}

// Reads only the headers and length and stores the encoded bytes. Anything not starting as Ogg
// goes to Decode and is held as full samples.
std::shared_ptr<AudioClip> AudioClip::OpenStreamed(std::string_view name, std::span<const uint8_t> bytes) {
  if (!StartsWith(bytes, "OggS")) return Decode(name, bytes);
  int64_t frames = 0;
  Decoded headers = ReadVorbisHeaders(bytes, frames);
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::string(name);
  if (!headers.error.empty()) {
    Log::Error("Audio clip {}: {}", name, headers.error);
    return clip;
  }
  clip->frequency_ = headers.frequency;
  clip->channels_ = headers.channels;
  clip->frames_ = frames;
  clip->encoded_.assign(bytes.begin(), bytes.end());
  clip->loadState_ = AudioDataLoadState::Loaded;
  return clip;
}

// Takes interleaved samples made in memory. A bad rate or channel count gives a named clip that is
// not marked Loaded, without a log entry.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int frequency,
                                                  int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  if (frequency > 0 && (channels == 1 || channels == 2)) {
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->data_ = std::move(samples);
    clip->loadState_ = AudioDataLoadState::Loaded;
  }
  return clip;
}

}  // namespace engine
