// The folder-selection plug-in: a Qt folder picker behind the contract in
// support/FileDirSelector.h. It runs inside a host that already has a QApplication and
// is called on that application's thread; anywhere else it declines (returns 0).

#include "support/FileDirSelector.h"
#include "support/MessageTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

#include <cstring>

#define EC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kChosen = 1;
constexpr int kNotChosen = 0;

// The folder the picker opens in: the buffer's folder, or its nearest existing parent,
// or the user's home folder. The buffer may use '\' as separator.
QString StartFolder(const char* path)
{
    QString folder = QFile::decodeName(QByteArray(path)).replace('\\', '/');
    QFileInfo info(folder);
    while (!folder.isEmpty() && !info.isDir()) {
        QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        folder = parent;
        info = QFileInfo(folder);
    }
    return info.isDir() ? info.absoluteFilePath() : QDir::homePath();
}

bool OnApplicationThread()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

} // namespace

EC_EXPORT int DllInit(const EcMessageTable* table)
{
    return MessageTable::Host().Init(table);
}

// The three integers are reserved.
EC_EXPORT int SelectDirectory(char* path, int, int, int)
{
    if (!path || !OnApplicationThread())
        return kNotChosen;
    QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(),
                                                       StartFolder(path), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return kNotChosen;
    QByteArray bytes = QFile::encodeName(QDir::cleanPath(chosen));
    // A folder cut to fit the buffer would be another folder: report it as not chosen.
    if (static_cast<std::size_t>(bytes.size()) >= kSelectDirectoryBufferSize)
        return kNotChosen;
    std::memcpy(path, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    return kChosen;
}
