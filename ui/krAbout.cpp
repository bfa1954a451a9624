/*
 * Shows a small modal window with pictures, a version line and an OK button. The constructor lays
 * out the widgets once at fixed coordinates and leaves the version label empty. Each time the
 * window is shown, showEvent centres it and FormShow reads the version resource again to fill that
 * label.
 */
#include "krAbout.h"

#include "Guard.h"
#include "VersionInfo.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <vector>

TAboutForm* AboutForm = nullptr;

namespace {

constexpr const char* VersionKey = "\\StringFileInfo\\041904E3\\FileVersion";

QLabel* Picture(QWidget* parent, const char* name, const QString& file, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // A picture that can't be loaded gives a null pixmap, so the label stays blank and the window
    // still opens.
    label->setPixmap(QPixmap(file, "gif"));
    label->setGeometry(place);
    return label;
}

QLabel* CentredLabel(QWidget* parent, int pointSize, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(QFont(QStringLiteral("Verdana"), pointSize));
    label->setGeometry(place);
    return label;
}

} // namespace

// CustomizeWindowHint with only the title hint asks for a title bar without a close button. The
// widgets belong to their Qt parents, which delete them.
TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // Has to run before the first Picture call, as the ":/krAbout/" paths resolve only once the
    // resource is registered.
    Q_INIT_RESOURCE(krAbout);
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QString());
    setFixedSize(436, 235);
    setModal(true);

    MainPanel = new QFrame(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MainPanel->setLineWidth(1);
    MainPanel->setFont(QFont(QStringLiteral("Verdana"), 8));
    MainPanel->setGeometry(0, 0, 436, 235);

    Image =
        Picture(MainPanel, "Image", QStringLiteral(":/krAbout/Image.gif"), QRect(8, 8, 112, 64));

    laVersion = CentredLabel(MainPanel, 16, QRect(8, 84, 348, 30));
    laVersion->setObjectName(QStringLiteral("laVersion"));

    QLabel* subtitle = CentredLabel(MainPanel, 10, QRect(8, 120, 348, 44));
    subtitle->setText(QStringLiteral("savegame editor for\nChampionship Manager 00/01"));

    Image1 =
        Picture(MainPanel, "Image1", QStringLiteral(":/krAbout/Image1.gif"), QRect(364, 8, 64, 64));
    Image2 = Picture(MainPanel, "Image2", QStringLiteral(":/krAbout/Image2.gif"),
                     QRect(364, 84, 64, 64));
    Image3 = Picture(MainPanel, "Image3", QStringLiteral(":/krAbout/Image3.gif"),
                     QRect(364, 160, 64, 64));

    CloseButton = new QPushButton(QStringLiteral("OK"), MainPanel);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(180, 200, 75, 25);
    CloseButton->setDefault(true);
    Bind(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
}

void TAboutForm::FormShow() {
    const std::string path = VersionFile.empty() ? ProgramFileName() : VersionFile;
    // Stays in place when the file has no version data, the key isn't found or its value is empty.
    std::string version = "0.0.0.0";
    const std::uint32_t size = GetFileVersionInfoSize(path);
    if (size > 0) {
        std::vector<char> buffer(std::size_t{size} + 1);
        std::string value;
        // A value of one character counting its NUL is empty.
        if (GetFileVersionInfo(path, buffer) && VerQueryValue(buffer, VersionKey, value) &&
            value.size() + 1 > 1)
            version = value;
    }
    laVersion->setText(QStringLiteral("Korvane ") + QString::fromLatin1(version));
}

void TAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guard([this] {
        // With an available area of 1920 by 1040 at the origin, the centres are (959, 519) and
        // (217, 117), so the window moves to (742, 402).
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
        FormShow();
    });
}

void TAboutForm::keyPressEvent(QKeyEvent* event) {
    // Only the OK button closes the window; Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning here keeps the key from QDialog, which would reject the dialog on Escape.
        // Enter still gets there and presses the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
