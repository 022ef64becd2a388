/*
 * Plays sounds through OpenAL Soft, each sound id standing for one AL source. Sounds held in
 * memory share one AL buffer among their duplicates, while streamed ones own an OpenAlStream that
 * feeds their source from a file. Streams are topped up by a background thread on a real output,
 * or by Render on the loopback, and one mutex keeps that work apart from the calls that touch
 * sources. The open functions at the end build the device and its context and hand both to
 * OpenAlDevice; CreateOpenAlAudio falls back to a silent device.
 */
#include "platform/sdl/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/openal_stream.h"
#include "platform/sdl/sound_library_quiet.h"
#include "platform/silent_audio.h"

namespace {
constexpr std::int32_t kMinVolume = -10000;  // hundredths of a decibel
constexpr std::int32_t kMaxPan = 10000;
// How often the streamed music is topped up: its queue holds about 1.5 s.
constexpr std::chrono::milliseconds kRefillEvery{20};

// Format tag 1 is plain PCM. Whatever gets past here has a frame of 1, 2 or 4 bytes, so callers
// can divide by the frame size; AL_NONE becomes kNoSound in both create calls.
ALenum AlFormatOf(const PcmFormat& format) {
  if (format.formatTag != 1 || format.samplesPerSecond == 0) return AL_NONE;
  if (format.channels == 1 && format.bitsPerSample == 8) return AL_FORMAT_MONO8;
  if (format.channels == 1 && format.bitsPerSample == 16) return AL_FORMAT_MONO16;
  if (format.channels == 2 && format.bitsPerSample == 8) return AL_FORMAT_STEREO8;
  if (format.channels == 2 && format.bitsPerSample == 16) return AL_FORMAT_STEREO16;
  return AL_NONE;
}

// Owns the AL device and context it is given. The voice list only grows: a released voice keeps
// its entry, so an id never comes to mean another sound.
class OpenAlDevice final : public OpenAlLoopback {
 public:
  // render: the loopback's mixer, which also replaces the refill thread.
  OpenAlDevice(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render = nullptr)
      : device_(device), context_(context), render_(render) {}
  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  SoundId CreateBuffer(const PcmFormat& format, const std::uint8_t* data,
                       std::size_t bytes) override;
  SoundId CreateStreamedBuffer(const PcmFormat& format, const char* fileName, std::uint64_t offset,
                               std::uint32_t bytes) override;
  SoundId DuplicateBuffer(SoundId source) override;
  void ReleaseBuffer(SoundId sound) override;
  void Play(SoundId sound, bool looping) override;
  void Stop(SoundId sound) override;
  void SetCurrentPosition(SoundId sound, std::uint32_t byteOffset) override;
  std::uint32_t GetStatus(SoundId sound) override;
  void SetGain(SoundId sound, float gain) override;
  std::int32_t GetPrimaryVolume() override { return primaryVolume_; }
  void SetPrimaryVolume(std::int32_t volume) override;
  std::int32_t GetPrimaryPan() override { return primaryPan_; }
  void SetPrimaryPan(std::int32_t pan) override;
  std::uint32_t GetCurrentPosition(SoundId sound) override;
  const char* DeviceName() const override;
  void Render(int frames, std::int16_t* stereo) override;

 private:
  // One AL buffer of samples, shared by every voice made from it.
  struct SampleData {
    ALuint buffer = 0;
    // Live voices playing this buffer. At zero the AL buffer is deleted, but the entry stays so
    // that the other voices' indexes still fit.
    int users = 0;
  };
  // One AL source: what a sound buffer id stands for.
  struct Voice {
    bool live = false;
    ALuint source = 0;
    std::size_t data = 0;  // index into samples_, unless streamed
    std::unique_ptr<OpenAlStream> stream;
  };

  Voice* Find(SoundId sound);
  ALuint NewSource();
  SoundId AddVoice(std::size_t data);
  ALint State(const Voice& voice) const;
  void RefillStreams(std::stop_token stop);
  void RefillEveryStream();

  // The streams are topped up on a thread of their own, so a stalled frame
  // never starves the music; every call that touches a source holds this.
  std::mutex mutex_;
  // The _any kind, because its waits take a stop token: a stop request then ends the wait at once.
  std::condition_variable_any refillWake_;
  std::jthread refiller_;  // started with the first stream

  ALCdevice* device_;
  ALCcontext* context_;
  // Null on a real output. Otherwise Render does the topping up and no thread is started.
  LPALCRENDERSAMPLESSOFT render_;
  std::vector<SampleData> samples_;
  std::vector<Voice> voices_;  // index = id - 1
  std::int32_t primaryVolume_ = 0;
  std::int32_t primaryPan_ = 0;
};

// The thread goes first, since it walks the voices and makes AL calls. It is joined without
// holding mutex_, which it needs in order to finish.
OpenAlDevice::~OpenAlDevice() {
  if (refiller_.joinable()) {
    refiller_.request_stop();
    refiller_.join();
  }
  for (Voice& voice : voices_) {
    // The stream stops the source and takes its buffers off the queue, so the source must still
    // exist here.
    voice.stream.reset();
    if (voice.live) alDeleteSources(1, &voice.source);
  }
  // After the sources, as AL refuses to delete a buffer that a source still holds.
  for (SampleData& data : samples_) {
    if (data.users > 0) alDeleteBuffers(1, &data.buffer);
  }
  // A context has to be let go before it is destroyed, and the device can be closed only once its
  // context is gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Call with mutex_ held. The pointer holds only until a voice is added, which may move the list.
OpenAlDevice::Voice* OpenAlDevice::Find(SoundId sound) {
  if (sound == kNoSound || sound > voices_.size() || !voices_[sound - 1].live) return nullptr;
  return &voices_[sound - 1];
}

ALint OpenAlDevice::State(const Voice& voice) const {
  // Stays AL_INITIAL if the query fails, which callers take as not playing.
  ALint state = AL_INITIAL;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state;
}

void OpenAlDevice::RefillEveryStream() {
  for (Voice& voice : voices_) {
    if (voice.live && voice.stream != nullptr) voice.stream->Refill();
  }
}

void OpenAlDevice::Render(int frames, std::int16_t* stereo) {
  if (render_ == nullptr || frames <= 0) return;
  const std::lock_guard lock(mutex_);
  // Nothing is topped up during the mix, so a call for more frames than a stream has queued lets
  // it run dry partway; ask for short spans.
  render_(device_, stereo, frames);
  RefillEveryStream();
}

void OpenAlDevice::RefillStreams(std::stop_token stop) {
  // Held through each round of refills and given up only inside the wait, which is when the other
  // calls get their turn.
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    RefillEveryStream();
    // The condition is always false, so a chance wake-up does not cut the wait short: only the 20
    // ms or a stop request ends it.
    refillWake_.wait_for(lock, stop, kRefillEvery, [] { return false; });
  }
}

ALuint OpenAlDevice::NewSource() {
  // AL keeps the first error until it is read; an old one left there would look like a failure of
  // this call.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Not placed in the world: mono sounds play centred at full gain.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

SoundId OpenAlDevice::AddVoice(std::size_t data) {
  const ALuint source = NewSource();
  if (source == 0) return kNoSound;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(samples_[data].buffer));
  // Also catches an error from the settings NewSource made after its own check.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return kNoSound;
  }
  // Counted only once the source holds the buffer, so a failed duplicate leaves the count as it
  // was.
  ++samples_[data].users;
  voices_.push_back(Voice{true, source, data, nullptr});
  return static_cast<SoundId>(voices_.size());
}

SoundId OpenAlDevice::CreateBuffer(const PcmFormat& format, const std::uint8_t* data,
                                   std::size_t bytes) {
  const std::lock_guard lock(mutex_);
  const ALenum alFormat = AlFormatOf(format);
  if (alFormat == AL_NONE || (data == nullptr && bytes > 0)) return kNoSound;
  // OpenAL takes whole sample frames only.
  const std::size_t frameBytes =
      static_cast<std::size_t>(format.channels) * format.bitsPerSample / 8;
  // The size is also capped at what ALsizei holds, rounded down to a frame.
  constexpr std::size_t kMaxBytes = 0x7FFFFFFF;
  // With 16-bit stereo a frame is 4 bytes: 1003 bytes become 1000, and the cap is 2147483647 less
  // 3, or 2147483644.
  const std::size_t wholeBytes = std::min(bytes, kMaxBytes - kMaxBytes % frameBytes) / frameBytes * frameBytes;

  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return kNoSound;
  // AL copies the samples, so the caller's data is not needed afterwards.
  alBufferData(buffer, alFormat, data, static_cast<ALsizei>(wholeBytes),
               static_cast<ALsizei>(format.samplesPerSecond));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return kNoSound;
  }
  // Added with no users yet, because AddVoice finds the buffer by its index and does the counting.
  // If that fails, the entry is still the last one and can be taken off again.
  samples_.push_back(SampleData{buffer, 0});
  const SoundId id = AddVoice(samples_.size() - 1);
  if (id == kNoSound) {
    alDeleteBuffers(1, &buffer);
    samples_.pop_back();
  }
  return id;
}

SoundId OpenAlDevice::CreateStreamedBuffer(const PcmFormat& format, const char* fileName,
                                           std::uint64_t offset, std::uint32_t bytes) {
  const ALenum alFormat = AlFormatOf(format);
  if (alFormat == AL_NONE) return kNoSound;
  const std::uint32_t frameBytes = std::uint32_t{format.channels} * format.bitsPerSample / 8;
  const std::lock_guard lock(mutex_);
  const ALuint source = NewSource();
  if (source == 0) return kNoSound;
  auto stream = std::make_unique<OpenAlStream>();
  // The stream takes the source over only at the end of a successful Open; after a failure the
  // source is still ours to delete.
  if (!stream->Open(fileName, offset, bytes, alFormat, frameBytes,
                    static_cast<ALsizei>(format.samplesPerSecond), source)) {
    alDeleteSources(1, &source);
    return kNoSound;
  }
  // The 0 is only a filler: a streamed voice has no entry in samples_, and DuplicateBuffer and
  // ReleaseBuffer turn aside before they would use it.
  voices_.push_back(Voice{true, source, 0, std::move(stream)});
  const SoundId id = static_cast<SoundId>(voices_.size());
  // One thread serves all the streams. Its first round waits for the lock held here, so it sees
  // the finished voice.
  if (render_ == nullptr && !refiller_.joinable()) {
    refiller_ = std::jthread([this](std::stop_token stop) { RefillStreams(stop); });
  }
  return id;
}

SoundId OpenAlDevice::DuplicateBuffer(SoundId source) {
  const std::lock_guard lock(mutex_);
  const Voice* original = Find(source);
  // A stream has one queue and one reading place, tied to its own source, so it cannot be shared.
  // A duplicate of a sound in memory starts unplayed at full gain, whatever the original's
  // position and gain.
  if (original == nullptr || original->stream != nullptr) return kNoSound;
  return AddVoice(original->data);
}

void OpenAlDevice::ReleaseBuffer(SoundId sound) {
  const std::lock_guard lock(mutex_);
  Voice* voice = Find(sound);
  if (voice == nullptr) return;
  // Noted now, since the reset below leaves the pointer null for both kinds.
  const bool streamed = voice->stream != nullptr;
  voice->stream.reset();
  alDeleteSources(1, &voice->source);
  voice->live = false;
  if (streamed) return;
  SampleData& data = samples_[voice->data];
  // The source is already gone, so nothing holds the buffer. A sound with two duplicates counts 3,
  // and the third release deletes it, in whatever order they come.
  if (--data.users == 0) alDeleteBuffers(1, &data.buffer);
}

void OpenAlDevice::Play(SoundId sound, bool looping) {
  const std::lock_guard lock(mutex_);
  const Voice* voice = Find(sound);
  if (voice != nullptr && voice->stream != nullptr) {
    voice->stream->Play(looping);
    return;
  }
  // Playing a sound that already plays changes nothing, not even its looping. To hear it twice at
  // once the caller needs a duplicate.
  if (voice == nullptr || State(*voice) == AL_PLAYING) return;
  alSourcei(voice->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  // A paused source resumes where it was stopped; a finished one starts over.
  alSourcePlay(voice->source);
}

// Works as a pause: the next Play goes on from here. To start over, the position has to be set to
// 0 as well.
void OpenAlDevice::Stop(SoundId sound) {
  const std::lock_guard lock(mutex_);
  const Voice* voice = Find(sound);
  if (voice != nullptr && voice->stream != nullptr) {
    voice->stream->Pause();
    return;
  }
  // Pausing keeps the position; stopping would rewind it.
  if (voice != nullptr && State(*voice) == AL_PLAYING) alSourcePause(voice->source);
}

void OpenAlDevice::SetCurrentPosition(SoundId sound, std::uint32_t byteOffset) {
  const std::lock_guard lock(mutex_);
  const Voice* voice = Find(sound);
  if (voice == nullptr) return;
  if (voice->stream != nullptr) {
    voice->stream->SetPosition(byteOffset);
    return;
  }
  if (byteOffset == 0 && State(*voice) == AL_PAUSED) {
    // Back to the initial state: at the start, and still not playing.
    alSourceRewind(voice->source);
    return;
  }
  // A playing source jumps at once; one that is not playing keeps the offset for its next start.
  alSourcei(voice->source, AL_BYTE_OFFSET, static_cast<ALint>(byteOffset));
}

std::uint32_t OpenAlDevice::GetStatus(SoundId sound) {
  const std::lock_guard lock(mutex_);
  const Voice* voice = Find(sound);
  if (voice != nullptr && voice->stream != nullptr) {
    // The stream is asked rather than the source, because a source that ran dry counts as stopped
    // in AL until the next refill starts it again.
    return voice->stream->Playing() ? kSoundStatusPlaying : 0;
  }
  return (voice != nullptr && State(*voice) == AL_PLAYING) ? kSoundStatusPlaying : 0;
}

std::uint32_t OpenAlDevice::GetCurrentPosition(SoundId sound) {
  const std::lock_guard lock(mutex_);
  const Voice* voice = Find(sound);
  if (voice == nullptr) return 0;
  // For a stream AL's offset counts from the first queued buffer, so the stream turns it into a
  // place in the whole piece.
  if (voice->stream != nullptr) return voice->stream->Position();
  ALint offset = 0;
  alGetSourcei(voice->source, AL_BYTE_OFFSET, &offset);
  return offset > 0 ? static_cast<std::uint32_t>(offset) : 0;
}

void OpenAlDevice::SetGain(SoundId sound, float gain) {
  const std::lock_guard lock(mutex_);
  // Holds for streams too: the gain sits on the source, not on the buffers passing through it.
  if (Voice* voice = Find(sound)) alSourcef(voice->source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlDevice::SetPrimaryVolume(std::int32_t volume) {
  const std::lock_guard lock(mutex_);
  primaryVolume_ = std::clamp(volume, kMinVolume, 0);
  // Hundredths of a decibel to a factor: by 100 to decibels, by 20 to a power of ten. 0 gives 1,
  // -2000 gives 0.1, and the lowest, -10000, gives 0.00001. Set on the listener, it scales every
  // voice on top of its own gain.
  alListenerf(AL_GAIN, std::pow(10.0f, static_cast<float>(primaryVolume_) / 2000.0f));
}

void OpenAlDevice::SetPrimaryPan(std::int32_t pan) {
  // Kept for the caller to read back; the mix itself stays centred.
  primaryPan_ = std::clamp(pan, -kMaxPan, kMaxPan);
}

const char* OpenAlDevice::DeviceName() const {
  // The plain specifier of an open device only names the library.
  const ALCchar* name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
  // Tried when the fuller name is missing or empty. The text belongs to the library, and the
  // caller gets an empty string rather than null.
  if (name == nullptr || *name == '\0') name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return name != nullptr ? name : "";
}
}  // namespace

std::unique_ptr<OpenAlAudio> OpenOpenAlAudio() {
  QuietSoundLibraries();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return nullptr;
  // No effect sends: the game uses none, and each of the library's voices is smaller without.
  const ALCint attributes[] = {ALC_FREQUENCY, 44100, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  // The current context is shared by the whole process, so the refill thread can make AL calls
  // without setting it again.
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(device, context);
}

std::unique_ptr<OpenAlLoopback> OpenOpenAlLoopback() {
  QuietSoundLibraries();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) return nullptr;
  // The loopback calls belong to an extension, so they are looked up by name instead of being
  // linked.
  const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || render == nullptr) return nullptr;
  ALCdevice* device = openLoopback(nullptr);
  if (device == nullptr) return nullptr;
  // With no sound hardware to take a format from, the channels and sample type must be given.
  // Short stereo matches the two 16-bit values a frame that Render writes.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT, ALC_FREQUENCY, 44100, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(device, context, render);
}

std::unique_ptr<AudioDevice> CreateOpenAlAudio() {
  std::unique_ptr<OpenAlAudio> audio = OpenOpenAlAudio();
  if (audio == nullptr) {
    LogLine("no sound device found; playing without sound");
    // Callers get a working object either way and need no null check.
    return std::make_unique<SilentAudio>();
  }
  return audio;
}
