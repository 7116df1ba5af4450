/*
 * Wraps a sound-server source whose library is loaded on the first Start. Start loads the factory
 * once per process, makes the source, applies any pause set earlier and only then publishes the
 * pointer in an atomic. Stop, ReadPending, IsCapturing and Description read that pointer and do
 * nothing, or report false, until it is set. Start and SetPaused share m_startLock, so a pause set
 * during the load is not lost.
 */
#include "platform/audio/DeferredPulseSource.h"

#include "platform/core/Log.h"

#include <dlfcn.h>

#include <filesystem>

namespace Platform::Audio {
namespace {

using Factory = LoopbackSource* (*)();

// The back end's factory, loaded once per process; null (with why) when it cannot be.
Factory LoadFactory(std::string& why)
{
    // Static, so every later caller gets the same reason the single attempt failed.
    static std::string error;
    // A function-local static is initialised only once, even when several threads call this at the
    // same time.
    static const Factory factory = [] () -> Factory {
        // By its full path beside this library: a bare name would be looked up along the
        // run path of whoever calls dlopen, which a sanitizer's interceptor changes.
        Dl_info self {};
        // Asking about a function of this library gives the path of the file it was loaded from.
        if (!dladdr(reinterpret_cast<void*>(&LoadFactory), &self) || !self.dli_fname) {
            error = "cannot tell where the audio library lies";
            return nullptr;
        }
        // Replaces only the file name, so the back end is taken from the same directory.
        const std::string path = std::filesystem::path(self.dli_fname).replace_filename(DeferredPulseSource::kModule);
        // RTLD_NOW resolves every symbol now, so a missing dependency fails here rather than
        // during capture; RTLD_LOCAL keeps the back end's symbols out of later lookups.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = dlerror();
            return nullptr;
        }
        if (auto* found = reinterpret_cast<Factory>(dlsym(module, DeferredPulseSource::kFactory)))
            return found;
        error = std::string(DeferredPulseSource::kModule) + " lacks " + DeferredPulseSource::kFactory;
        return nullptr;
    }();
    why = error;
    return factory;
}

} // namespace

void DeferredPulseSource::Start()
{
    std::lock_guard lock(m_startLock);
    // After a failure m_loadError is no longer empty, so this object neither retries nor logs the
    // warning again.
    if (!m_owned && m_loadError.empty()) {
        if (const Factory factory = LoadFactory(m_loadError)) {
            m_owned.reset(factory());
            // The pause is applied before the pointer is published, so no reader sees the source
            // running while a pause is in effect.
            if (m_paused)
                m_owned->SetPaused(true);
            // The release store pairs with the acquire loads in the readers, so they see a fully
            // constructed source.
            m_source.store(m_owned.get(), std::memory_order_release);
        } else {
            Log(LogLevel::Warning, "audio", "no sound is captured: the sound-server back end did not load: %s",
                m_loadError.c_str());
        }
    }
    // Runs on every Start, including one that follows a Stop.
    if (m_owned)
        m_owned->Start();
}

void DeferredPulseSource::Stop()
{
    if (LoopbackSource* source = m_source.load(std::memory_order_acquire))
        source->Stop();
}

void DeferredPulseSource::SetPaused(bool paused)
{
    std::lock_guard lock(m_startLock);
    // Kept so that a source made by a later Start begins paused.
    m_paused = paused;
    if (m_owned)
        m_owned->SetPaused(paused);
}

bool DeferredPulseSource::ReadPending(SampleSink& sink)
{
    LoopbackSource* source = m_source.load(std::memory_order_acquire);
    return source && source->ReadPending(sink);
}

bool DeferredPulseSource::IsCapturing() const
{
    const LoopbackSource* source = m_source.load(std::memory_order_acquire);
    return source && source->IsCapturing();
}

std::string DeferredPulseSource::Description() const
{
    if (const LoopbackSource* source = m_source.load(std::memory_order_acquire))
        return source->Description();
    // Reports "not started" before the first Start, and the load error once a load has failed.
    return m_loadError.empty() ? "not started" : "no sound-server back end: " + m_loadError;
}

} // namespace Platform::Audio
