#include "sound.h"

#include "data_files.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMetaObject>

#include <canberra.h>

#include <cstdint>
#include <type_traits>

namespace {

// While true no sound is played.
bool SoundOff = false;

// Every sound plays under this id, so that a new one can stop the one still playing.
constexpr std::uint32_t SoundId = 1;

// The functions of the event-sound library. The library is loaded when the first sound is
// to be played, not with the program: loading it and the libraries it needs would hold up
// the first frame. All null when it cannot be loaded; then no sound plays.
struct Canberra {
    decltype(&ca_context_create) Create = nullptr;
    decltype(&ca_context_change_props) ChangeProps = nullptr;
    decltype(&ca_context_open) Open = nullptr;
    decltype(&ca_context_destroy) Destroy = nullptr;
    decltype(&ca_context_cancel) Cancel = nullptr;
    decltype(&ca_context_play) Play = nullptr;
    decltype(&ca_context_playing) Playing = nullptr;
};

const Canberra& Library() {
    static const Canberra library = [] {
        QLibrary file(QStringLiteral("canberra"), 0);
        Canberra found;
        if (!file.load()) {
            return found;
        }
        const auto resolve = [&file](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(name));
            return function != nullptr;
        };
        // The library stays loaded to the end of the program (QLibrary unloads only when told).
        if (resolve(found.Create, "ca_context_create") &&
            resolve(found.ChangeProps, "ca_context_change_props") &&
            resolve(found.Open, "ca_context_open") &&
            resolve(found.Destroy, "ca_context_destroy") &&
            resolve(found.Cancel, "ca_context_cancel") && resolve(found.Play, "ca_context_play") &&
            resolve(found.Playing, "ca_context_playing")) {
            return found;
        }
        return Canberra();
    }();
    return library;
}

// The event-sound context, made on the first sound that comes to be played and destroyed
// by ReleaseSound. Its sound server connection and playing thread belong to the library;
// destroying the context stops that thread before anything of the connection is freed.
ca_context* Context = nullptr;

// Sounds asked for whose queued start has not run yet.
int Queued = 0;

// While held, the last sound asked for waits here.
bool Held = false;
QString HeldPath;

QString LastStarted;

ca_context* OpenContext() {
    if (Context != nullptr) {
        return Context;
    }
    const Canberra& canberra = Library();
    if (canberra.Create == nullptr || canberra.Create(&Context) != CA_SUCCESS) {
        Context = nullptr;
        return nullptr;
    }
    canberra.ChangeProps(Context, CA_PROP_APPLICATION_NAME, "Ставорин", CA_PROP_APPLICATION_ID,
                         "org.stavorin.Stavorin", CA_PROP_APPLICATION_ICON_NAME, "stavorin",
                         nullptr);
    if (canberra.Open(Context) != CA_SUCCESS) {
        // No sound output here (no server, no device): try again with the next sound.
        canberra.Destroy(Context);
        Context = nullptr;
    }
    return Context;
}

void Start(const QByteArray& path) {
    --Queued;
    ca_context* context = OpenContext();
    if (context == nullptr) {
        return;
    }
    Library().Cancel(context, SoundId);
    Library().Play(context, SoundId, CA_PROP_MEDIA_FILENAME, path.constData(), CA_PROP_MEDIA_ROLE,
                   "event", CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
}

// Starts the sound from the event loop, so that the caller never waits for the sound
// library.
void Queue(const QString& path) {
    // The context goes with the application object at the latest (main releases it
    // earlier, right after the event loop).
    static const bool released = [] {
        qAddPostRoutine(ReleaseSound);
        return true;
    }();
    (void)released;
    ++Queued;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [file = path.toLocal8Bit()] { Start(file); },
        Qt::QueuedConnection);
}

void Play(const QString& path) {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    LastStarted = path;
    if (Held) {
        HeldPath = path;
    } else {
        Queue(path);
    }
}

const char* EventFile(unsigned n) {
    switch (n) {
    case 1:
        return "brelk1.wav";
    case 2:
    case 8:
        return "brelk2.wav";
    case 3:
    case 7:
        return "brelk3.wav";
    case 4:
    case 5:
    case 6:
        return "brelk4.wav";
    default:
        return nullptr;
    }
}

} // namespace

bool PlaySoundEvent(unsigned n) {
    if (n == 0) {
        SoundOff = !SoundOff;
        return !SoundOff;
    }
    if (SoundOff) {
        return false;
    }
    if (const char* name = EventFile(n)) {
        if (const QString path = FindDataFile(QString::fromLatin1(name)); !path.isEmpty()) {
            Play(path);
        }
    }
    return true;
}

QString TakeLastSoundStarted() {
    QString path;
    path.swap(LastStarted);
    return path;
}

void HoldSounds(bool hold) {
    Held = hold;
    if (!hold && !HeldPath.isEmpty()) {
        QString path;
        path.swap(HeldPath);
        if (QCoreApplication::instance() != nullptr) {
            Queue(path);
        }
    }
}

bool IsSoundBusy() {
    if (Queued > 0 || !HeldPath.isEmpty()) {
        return true;
    }
    int playing = 0;
    return Context != nullptr && Library().Playing(Context, SoundId, &playing) == CA_SUCCESS &&
           playing != 0;
}

void ReleaseSound() {
    if (Context != nullptr) {
        Library().Destroy(Context);
        Context = nullptr;
    }
}
