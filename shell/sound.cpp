#include "sound.h"

#include "data_files.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

#include <map>

namespace {

// While true no sound is played.
bool SoundOff = false;

// One effect per file, made when the file is first played and kept until the application
// object goes away. The effects load and play on their own; nothing here waits for them.
std::map<QString, QSoundEffect*> Effects;

QString LastStarted;

void ReleaseEffects() {
    for (auto& [path, effect] : Effects) {
        effect->stop();
        delete effect;
    }
    Effects.clear();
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

QSoundEffect* EffectFor(const QString& path) {
    if (const auto found = Effects.find(path); found != Effects.end()) {
        return found->second;
    }
    if (Effects.empty()) {
        // The effects go while the event loop and the multimedia back end are still fully
        // there: when the loop is about to quit, or else when the application object goes.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         ReleaseEffects);
        qAddPostRoutine(ReleaseEffects);
    }
    auto* effect = new QSoundEffect;
    effect->setSource(QUrl::fromLocalFile(path));
    Effects.emplace(path, effect);
    return effect;
}

void Play(const QString& path) {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    QSoundEffect* effect = EffectFor(path);
    for (auto& [other, playing] : Effects) {
        if (playing != effect) {
            playing->stop();
        }
    }
    effect->play();
    LastStarted = path;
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

bool IsSoundLoading() {
    for (const auto& [path, effect] : Effects) {
        if (effect->status() == QSoundEffect::Loading) {
            return true;
        }
    }
    return false;
}
