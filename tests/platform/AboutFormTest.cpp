/*
 * Checks the about window: the version line it reads from a file, its fixed layout and pictures,
 * and the ways it closes. The tests share a fixture that runs the window modally, with a watcher
 * acting from inside the modal loop, and keeps the text seen and the dialog result. Version files
 * are written as small ELF files with chosen sections, and the form is pointed at them between
 * shows.
 */
#include "ModalWatcher.h"
#include "TestWaits.h"
#include "VersionFixture.h"
#include "VersionInfo.h"
#include "krAbout.h"

#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Qt decodes these formats through plugins found at run time, so a program can build and start
// without them and still show no picture.
TEST(ImageFormatsTest, QtDecodesGifAndJpeg) {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* format : {"gif", "jpeg", "jpg"})
        EXPECT_TRUE(formats.contains(format)) << format;
}

class AboutFormTest : public ::testing::Test {
protected:
    // Shows the window modally, reads the version line and closes it with Enter.
    QString ShowAndClose() {
        QString seen;
        // Has to exist before exec, which does not return until the window closes; the lambda runs
        // while the window is up.
        ModalWatcher watcher([&](QWidget* modal) {
            seen = form.laVersion->text();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        result = form.exec();
        EXPECT_TRUE(watcher.Handled());
        return seen;
    }

    TAboutForm form;
    // Neither Accepted (1) nor Rejected (0), so a result that was never set cannot pass for
    // either.
    int result = -1;
};

TEST_F(AboutFormTest, ShowsTheProgramVersionAndClosesOnEnter) {
    EXPECT_EQ(ShowAndClose(), QStringLiteral("Korvane 2.5.0.33"));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ShowAndClose(), QStringLiteral("Korvane 2.5.0.33")) << "read again on every show";
}

TEST_F(AboutFormTest, OtherFilesShowTheNullVersion) {
    QTemporaryDir dir;
    const std::string empty = dir.filePath("empty").toStdString();
    WriteElf(empty, {{VersionSectionName, ProgramResource("")}});
    const std::string english = dir.filePath("english").toStdString();
    WriteElf(english, {{VersionSectionName, ProgramResource("2.5.0.33", "040904E3")}});
    const std::string none = dir.filePath("none").toStdString();
    WriteElf(none, {{".text", "code"}});

    for (const std::string& file : {empty, english, none, dir.filePath("missing").toStdString()}) {
        // Takes effect at the next show, because the version is read each time, so one form serves
        // all four files.
        form.VersionFile = file;
        EXPECT_EQ(ShowAndClose(), QStringLiteral("Korvane 0.0.0.0")) << file;
    }
}

TEST_F(AboutFormTest, IsAFixedWindowWithoutTitleOrBorderIcons) {
    EXPECT_EQ(form.size(), QSize(436, 235));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowTitle().isEmpty());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);

    EXPECT_EQ(form.MainPanel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(form.MainPanel->geometry(), form.rect());
    EXPECT_EQ(form.laVersion->font().pointSize(), 16);
    EXPECT_TRUE(form.laVersion->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(form.CloseButton->isDefault());
    EXPECT_EQ(form.CloseButton->text(), QStringLiteral("OK"));

    QStringList lines;
    for (QLabel* label : form.MainPanel->findChildren<QLabel*>()) {
        // The version line and the pictures are labels too, but have object names; what remains
        // must be exactly one label, whose text holds its own line break.
        if (label->objectName().isEmpty())
            lines << label->text();
    }
    EXPECT_EQ(lines,
              QStringList{QStringLiteral("savegame editor for\nChampionship Manager 00/01")});
}

TEST_F(AboutFormTest, ControlsCarryTheirNamesAndThePicturesDecode) {
    for (const char* name : {"MainPanel", "laVersion", "CloseButton"})
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"Image", "Image1", "Image2", "Image3"}) {
        // A lookup by object name, which yields null for a missing or renamed control, so the test
        // stops before using it.
        auto* picture = form.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_FALSE(picture->pixmap().isNull()) << name;
    }
    // Stacked down the right side, the main picture at the top left.
    EXPECT_LT(form.Image1->y(), form.Image2->y());
    EXPECT_LT(form.Image2->y(), form.Image3->y());
    // With a width of 436, the stacked pictures start right of 218 and the main one left of 109.
    EXPECT_GT(form.Image1->x(), form.width() / 2);
    EXPECT_LT(form.Image->x(), form.width() / 4);
}

TEST_F(AboutFormTest, EscapeDoesNotCloseTheWindow) {
    // Shown without exec, so the test keeps control and can look at the window between the key and
    // the click. A plain QDialog would be rejected by Escape; here it must stay visible until the
    // button accepts it.
    form.show();
    ASSERT_TRUE(ActivateAndWait(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.CloseButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
