#include "platform/audio/pulse/PulseLoopbackSource.h"

#include "platform/audio/SampleRing.h"
#include "platform/core/Log.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <mutex>

namespace Platform::Audio {
namespace {

constexpr const char* kComponent = "audio";
constexpr const char* kClientName = "Vantor";
constexpr const char* kStreamName = "Vantor music lights";
// The connection's thread wakes once per fragment: a fragment of several visualiser
// frames costs a fraction of the wake-ups of one per frame.
constexpr pa_usec_t kFragmentUs = pa_usec_t { kCaptureFragmentMs } * 1000;
// Half a second of sound waits for the reader at most.
constexpr size_t kRingValues = kCaptureRate * kCaptureChannels / 2;
constexpr pa_usec_t kUsPerMs = 1000;

const pa_sample_spec kCaptureSpec { PA_SAMPLE_FLOAT32NE, kCaptureRate, kCaptureChannels };

} // namespace

// The server connection. Every member except the ring and the reported state belongs
// to the connection's thread: callbacks run there, and the few calls from outside take
// the main loop's lock first.
struct PulseLoopbackSource::Connection {
    SampleRing ring { kRingValues };
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_time_event* retry = nullptr;
    std::string sinkName; // the default sink the stream records, or is being opened on
    bool paused = false;
    // A retry that came due while paused: nobody looks at what is captured then, so the
    // thread sleeps instead of knocking at a missing server every second, and tries
    // again when capture resumes.
    bool retryOnResume = false;

    std::atomic<bool> recording { false };
    std::atomic<bool> pausedFlag { false };
    mutable std::mutex stateMutex;
    std::string description = "not started";
    std::string recordedSource;
    std::string lastProblem; // logged once until it changes

    pa_mainloop_api* Api() const { return pa_threaded_mainloop_get_api(loop); }

    void Connect();
    void Disconnect();
    void ScheduleRetry();
    void Retry();
    void QueryDefaultSink();
    void OpenStream(const char* source);
    void CloseStream();
    // Why nothing is captured, and the server's own words for it; the log hears of
    // each reason once, however often a retry meets it again.
    void ReportOff(const std::string& why, const std::string& detail = {});
    void ReportRecording(const std::string& source);

    static void OnContextState(pa_context* context, void* self);
    static void OnServerEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self);
    static void OnServerInfo(pa_context* context, const pa_server_info* info, void* self);
    static void OnSinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnStreamRead(pa_stream* stream, size_t bytes, void* self);
    static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);
};

void PulseLoopbackSource::Connection::Connect()
{
    context = pa_context_new(Api(), kClientName);
    if (!context) {
        ReportOff("the sound-server client could not be set up");
        ScheduleRetry();
        return;
    }
    pa_context_set_state_callback(context, OnContextState, this);
    // No autospawn: lights that follow the music are no reason to start a sound server.
    // A refusal may come through the state callback before the call returns; then
    // the callback has dealt with it already.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && context) {
        const std::string detail = pa_strerror(pa_context_errno(context));
        Disconnect();
        ReportOff("no sound server", detail);
        ScheduleRetry();
    }
}

void PulseLoopbackSource::Connection::Disconnect()
{
    CloseStream();
    sinkName.clear();
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

void PulseLoopbackSource::Connection::ScheduleRetry()
{
    if (retry)
        return;
    timeval when {};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, kRetryMs * kUsPerMs);
    retry = Api()->time_new(Api(), &when, OnRetry, this);
}

void PulseLoopbackSource::Connection::QueryDefaultSink()
{
    if (!context || pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    if (pa_operation* operation = pa_context_get_server_info(context, OnServerInfo, this))
        pa_operation_unref(operation);
}

void PulseLoopbackSource::Connection::OpenStream(const char* source)
{
    CloseStream();
    stream = pa_stream_new(context, kStreamName, &kCaptureSpec, nullptr);
    if (!stream) {
        ReportOff(std::string("cannot record from ") + source, pa_strerror(pa_context_errno(context)));
        ScheduleRetry();
        return;
    }
    pa_stream_set_state_callback(stream, OnStreamState, this);
    pa_stream_set_read_callback(stream, OnStreamRead, this);
    pa_buffer_attr attributes {};
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.tlength = static_cast<uint32_t>(-1);
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = static_cast<uint32_t>(-1);
    attributes.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(kFragmentUs, &kCaptureSpec));
    // The stream stays on the sink it was opened for: when that sink goes away the
    // stream ends and we follow the new default ourselves, instead of the server moving
    // us to whatever it picks.
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (paused)
        flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_START_CORKED);
    if (pa_stream_connect_record(stream, source, &attributes, flags) < 0) {
        ReportOff(std::string("cannot record from ") + source, pa_strerror(pa_context_errno(context)));
        CloseStream();
        ScheduleRetry();
    }
}

void PulseLoopbackSource::Connection::CloseStream()
{
    recording = false;
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
    ring.Clear();
}

void PulseLoopbackSource::Connection::ReportOff(const std::string& why, const std::string& detail)
{
    recording = false;
    const std::string text = detail.empty() ? why : why + " (" + detail + ")";
    {
        std::lock_guard lock(stateMutex);
        description = text;
        recordedSource.clear();
    }
    if (why != lastProblem)
        Log(LogLevel::Warning, kComponent, "no sound is captured: %s; the music lights show the background only",
            text.c_str());
    lastProblem = why;
}

void PulseLoopbackSource::Connection::ReportRecording(const std::string& source)
{
    {
        std::lock_guard lock(stateMutex);
        description = "recording " + source;
        recordedSource = source;
    }
    lastProblem.clear();
    Log(LogLevel::Info, kComponent, "recording %s for the music lights", source.c_str());
    recording = true;
}

void PulseLoopbackSource::Connection::OnContextState(pa_context* context, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        pa_context_set_subscribe_callback(context, OnServerEvent, self);
        if (pa_operation* operation = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr))
            pa_operation_unref(operation);
        connection.QueryDefaultSink();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: {
        const std::string detail = pa_strerror(pa_context_errno(context));
        connection.Disconnect();
        connection.ReportOff("no sound server", detail);
        connection.ScheduleRetry();
        break;
    }
    default:
        break;
    }
}

void PulseLoopbackSource::Connection::OnServerEvent(
    pa_context*, pa_subscription_event_type_t type, uint32_t, void* self)
{
    // The server's own record changes when its default sink does.
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER)
        static_cast<Connection*>(self)->QueryDefaultSink();
}

void PulseLoopbackSource::Connection::OnServerInfo(pa_context* context, const pa_server_info* info, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    if (!info)
        return; // the connection is going; its state change says why
    const std::string defaultSink = info->default_sink_name ? info->default_sink_name : "";
    if (defaultSink.empty()) {
        connection.CloseStream();
        connection.sinkName.clear();
        connection.ReportOff("the sound server has no output");
        return;
    }
    if (defaultSink == connection.sinkName && connection.stream)
        return;
    connection.sinkName = defaultSink;
    if (pa_operation* operation = pa_context_get_sink_info_by_name(context, defaultSink.c_str(), OnSinkInfo, self))
        pa_operation_unref(operation);
}

void PulseLoopbackSource::Connection::OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    if (eol < 0) {
        // The sink went between the two questions; the server announces the new
        // default, which brings us back here.
        connection.CloseStream();
        connection.ReportOff("the default output \"" + connection.sinkName + "\" went away");
        connection.sinkName.clear();
        return;
    }
    // Answers to an earlier question about a sink that is no longer the default are
    // of no use.
    if (eol > 0 || !info || !info->name || connection.sinkName != info->name || !info->monitor_source_name)
        return;
    connection.OpenStream(info->monitor_source_name);
}

void PulseLoopbackSource::Connection::OnStreamState(pa_stream* stream, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        // A pause or resume while the stream was being set up could not reach it then:
        // without this a stream opened while paused would stay silent after resuming.
        if ((pa_stream_is_corked(stream) == 1) != connection.paused)
            if (pa_operation* operation = pa_stream_cork(stream, connection.paused ? 1 : 0, nullptr, nullptr))
                pa_operation_unref(operation);
        connection.ReportRecording(pa_stream_get_device_name(stream) ? pa_stream_get_device_name(stream) : "");
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: {
        const std::string detail = pa_strerror(pa_context_errno(connection.context));
        const std::string sink = connection.sinkName;
        connection.CloseStream();
        connection.sinkName.clear();
        connection.ReportOff("recording of \"" + sink + "\" ended", detail);
        connection.ScheduleRetry();
        break;
    }
    default:
        break;
    }
}

void PulseLoopbackSource::Connection::OnStreamRead(pa_stream* stream, size_t, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // A hole in the stream comes without data and is simply skipped.
        if (data)
            connection.ring.Write(std::span(static_cast<const float*>(data), bytes / sizeof(float)));
        pa_stream_drop(stream);
    }
}

void PulseLoopbackSource::Connection::OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    api->time_free(event);
    connection.retry = nullptr;
    if (connection.paused) {
        connection.retryOnResume = true;
        return;
    }
    connection.Retry();
}

void PulseLoopbackSource::Connection::Retry()
{
    if (!context)
        Connect();
    else
        QueryDefaultSink();
}

PulseLoopbackSource::PulseLoopbackSource()
    : m_connection(std::make_unique<Connection>())
{
}

PulseLoopbackSource::~PulseLoopbackSource() { Stop(); }

void PulseLoopbackSource::Start()
{
    Connection& connection = *m_connection;
    if (connection.loop)
        return;
    connection.loop = pa_threaded_mainloop_new();
    if (connection.loop)
        pa_threaded_mainloop_set_name(connection.loop, "vantor-audio");
    if (!connection.loop || pa_threaded_mainloop_start(connection.loop) < 0) {
        if (connection.loop)
            pa_threaded_mainloop_free(connection.loop);
        connection.loop = nullptr;
        connection.ReportOff("the sound-server connection could not be started");
        return;
    }
    pa_threaded_mainloop_lock(connection.loop);
    connection.Connect();
    pa_threaded_mainloop_unlock(connection.loop);
}

void PulseLoopbackSource::Stop()
{
    Connection& connection = *m_connection;
    if (!connection.loop)
        return;
    pa_threaded_mainloop_lock(connection.loop);
    connection.Disconnect();
    if (connection.retry) {
        connection.Api()->time_free(connection.retry);
        connection.retry = nullptr;
    }
    pa_threaded_mainloop_unlock(connection.loop);
    pa_threaded_mainloop_stop(connection.loop);
    pa_threaded_mainloop_free(connection.loop);
    connection.loop = nullptr;
    std::lock_guard lock(connection.stateMutex);
    connection.description = "stopped";
    connection.recordedSource.clear();
}

void PulseLoopbackSource::SetPaused(bool paused)
{
    Connection& connection = *m_connection;
    connection.pausedFlag = paused;
    if (!connection.loop)
        return;
    pa_threaded_mainloop_lock(connection.loop);
    if (paused != connection.paused) {
        connection.paused = paused;
        if (connection.stream && pa_stream_get_state(connection.stream) == PA_STREAM_READY)
            if (pa_operation* operation = pa_stream_cork(connection.stream, paused ? 1 : 0, nullptr, nullptr))
                pa_operation_unref(operation);
        // What waited in the ring is from before the pause.
        if (!paused)
            connection.ring.Clear();
        if (!paused && connection.retryOnResume) {
            connection.retryOnResume = false;
            connection.Retry();
        }
    }
    pa_threaded_mainloop_unlock(connection.loop);
}

bool PulseLoopbackSource::ReadPending(SampleSink& sink)
{
    if (!IsCapturing())
        return false;
    m_connection->ring.Drain(sink);
    return true;
}

bool PulseLoopbackSource::IsCapturing() const { return m_connection->recording && !m_connection->pausedFlag; }

std::string PulseLoopbackSource::Description() const
{
    std::lock_guard lock(m_connection->stateMutex);
    return m_connection->description;
}

std::string PulseLoopbackSource::RecordedSource() const
{
    std::lock_guard lock(m_connection->stateMutex);
    return m_connection->recordedSource;
}

} // namespace Platform::Audio
