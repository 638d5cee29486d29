/*
 * Checks the message box from its button table up to its modal run. A VDialogo holds properties
 * only; creaVentana builds a QDialog from them, which is measured unshown, or opened offscreen and
 * driven with clicks and keys. Execute either runs that window modally or, when a DialogScript or
 * the test guard is in place, records the box and gets its answer without a window. Expected sizes
 * are worked out from the application font, so they hold on machines with other fonts. The help
 * handler and the guard are static, so tests that change them put them back.
 */
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/v_dialogo.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace cardo {

// The spacing units of a box in the application font, worked out here by hand.
struct VdlgTestUnits
{
    int margenH, margenV, espacioH, espacioV, anchoBoton, altoFila, espacioBotones, mitadPantalla;

    // Divides a * b by c and rounds to the nearest, for values that are not negative: adding c
    // before dividing by 2c adds one half. For 8, 7 and 3 this is (112 + 3) / 6 = 19, where plain
    // division gives 18.
    static int mulDiv(int a, int b, int c) { return (a * b * 2 + c) / (2 * c); }

    static VdlgTestUnits current()
    {
        const QFontMetrics fm(QApplication::font());
        // The average width of the 52 letters, with the fraction dropped.
        const int x =
            fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        const int y = fm.height();
        // The values follow the order of the fields. With x = 6 and y = 16, both margins are 16,
        // both gaps between blocks 20, a button is 100 wide, the button row 32 high and the gap
        // between buttons 8.
        return {mulDiv(8, x, 3),  mulDiv(8, y, 8),
                mulDiv(10, x, 3), mulDiv(10, y, 8),
                mulDiv(50, x, 3), mulDiv(16, y, 8),
                mulDiv(4, x, 3),  QGuiApplication::primaryScreen()->geometry().width() / 2};
    }
};

// The buttons of a window, left to right.
static std::vector<QPushButton *> vdlgTestButtons(QWidget *ventana)
{
    auto botones = ventana->findChildren<QPushButton *>();
    std::vector<QPushButton *> v(botones.begin(), botones.end());
    // findChildren goes by the object tree, not by position, so the buttons are sorted by x. This
    // relies on creaVentana having placed them already.
    std::sort(v.begin(), v.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return v;
}

static QStringList vdlgTestNames(QWidget *ventana)
{
    QStringList names;
    for (QPushButton *b : vdlgTestButtons(ventana)) {
        // Captions may carry leading blanks as padding, which trimmed takes off before the
        // comparison.
        names << b->objectName() + QLatin1Char('=') + b->text().trimmed();
    }
    return names;
}

static VDialogo vdlgTestBox(MsgDlgType tipo, MsgDlgButtons botones,
                            const QString &mensaje = QStringLiteral("Hola"))
{
    VDialogo d;
    d.setTipo(tipo);
    d.setBotones(botones);
    d.setMensaje(mensaje);
    return d;
}

TEST(MsgDlgTypes, buttonTableNamesCaptionsAndResults)
{
    // One row for each value of MsgDlgBtn. The last number is written out instead of using the mr
    // constants, so a change to a constant would be noticed here.
    const struct
    {
        MsgDlgBtn boton;
        const char *nombre;
        const char *caption;
        const char *glyph;
        ModalResult resultado;
    } cases[] = {
        {MsgDlgBtn::mbYes, "Yes", "&Si", "okGlyph", 6},
        {MsgDlgBtn::mbNo, "No", "&No", "CancelGlyph", 7},
        {MsgDlgBtn::mbOK, "OK", "&OK", "okGlyph", 1},
        {MsgDlgBtn::mbCancel, "Cancel", "&Cancelar", "CancelGlyph", 2},
        {MsgDlgBtn::mbAbort, "Abort", "A&bortar", "CancelGlyph", 3},
        {MsgDlgBtn::mbRetry, "Retry", "&Reintentar", "RefreshGlyph", 4},
        {MsgDlgBtn::mbIgnore, "Ignore", "&Ignorar", "WarningGlyph", 5},
        {MsgDlgBtn::mbAll, "All", "&Todos", "okGlyph", 12},
        {MsgDlgBtn::mbNoToAll, "", "", "", 13},
        {MsgDlgBtn::mbYesToAll, "SiATodos", "Si a Todos", "okGlyph", 14},
        {MsgDlgBtn::mbHelp, "Help", "&Más información", "HelpGlyph", 9},
        {MsgDlgBtn::mbClose, "", "", "", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        const MsgDlgBtnInfo &info = msgDlgBtnInfo(c.boton);
        EXPECT_EQ(info.boton, c.boton);
        EXPECT_STREQ(info.nombre, c.nombre);
        EXPECT_EQ(msgDlgBtnCaption(c.boton), QString::fromUtf8(c.caption));
        EXPECT_STREQ(info.glyph, c.glyph);
        EXPECT_EQ(info.resultado, c.resultado);
        // True when the glyph name is not empty; the two buttons without one have no image to
        // measure.
        if (*c.glyph != 0) {
            EXPECT_EQ(glyphBoton(QString::fromUtf8(c.glyph)).size(), QSize(23, 23));
        }
    }
    // Glyph names are matched without regard to case, and an unknown name gives a null image.
    EXPECT_FALSE(glyphBoton(QStringLiteral("OKGLYPH")).isNull());
    EXPECT_TRUE(glyphBoton(QStringLiteral("sinGlyph")).isNull());
    // Each glyph is drawn once: every dialog's buttons share its image, and two glyphs differ.
    EXPECT_EQ(glyphBoton(QStringLiteral("okGlyph")).cacheKey(),
              glyphBoton(QStringLiteral("OKGLYPH")).cacheKey());
    // Equal cache keys mean that both pixmaps share the same data; equal pixels alone would not
    // prove that.
    EXPECT_EQ(glyphBoton(QStringLiteral("HelpGlyph")).cacheKey(),
              glyphBoton(QStringLiteral("helpglyph")).cacheKey());
    // Here the pixels are compared, because two copies of one picture could also have different
    // keys.
    EXPECT_NE(glyphBoton(QStringLiteral("okGlyph")).toImage(),
              glyphBoton(QStringLiteral("CancelGlyph")).toImage());
}

TEST(MsgDlgTypes, buttonSetsAreBitsInLayoutOrder)
{
    using B = MsgDlgBtn;
    EXPECT_EQ(MsgDlgButtons({B::mbOK}).bits(), 4);
    EXPECT_EQ(MsgDlgButtons({B::mbOK, B::mbCancel}).bits(), 12);
    EXPECT_EQ(MsgDlgButtons({B::mbYes, B::mbNo}).bits(), 3);
    EXPECT_EQ(MsgDlgButtons({B::mbCancel, B::mbRetry}).bits(), 40);
    EXPECT_EQ(MsgDlgButtons({B::mbYes, B::mbNo, B::mbCancel}).bits(), 11);
    // mbYesToAll is button 9, so its bit is 512, and 1 + 2 + 512 = 515.
    EXPECT_EQ(MsgDlgButtons({B::mbYes, B::mbNo, B::mbYesToAll}).bits(), 515);
    EXPECT_EQ(MsgDlgButtons({B::mbHelp, B::mbClose}).bits(), 1024 + 2048);
    // The set does not remember the order in which buttons are given; inOrder returns them by
    // their number.
    const auto orden = MsgDlgButtons({B::mbRetry, B::mbHelp, B::mbCancel, B::mbYes}).inOrder();
    EXPECT_EQ(orden, (std::vector<B>{B::mbYes, B::mbCancel, B::mbRetry, B::mbHelp}));
    // Bits above the last button name nothing.
    EXPECT_EQ(MsgDlgButtons::fromBits(0xF001).count(), 1);
    // 0xF001 has bits 0 and 12 to 15 set, and of these only bit 0 is a button.
    EXPECT_EQ(MsgDlgButtons::fromBits(0xF001).inOrder(), std::vector<B>{B::mbYes});
}

TEST(VDialogoProperties, startEmptyAndHelpContextAddsTheHelpButton)
{
    VDialogo d;
    EXPECT_EQ(d.tipo(), MsgDlgType::mtWarning);
    EXPECT_TRUE(d.botones().isEmpty());
    EXPECT_EQ(d.helpCtx(), 0);
    EXPECT_EQ(d.col(), 0);
    EXPECT_EQ(d.row(), 0);
    // The default button has a value even while the set is empty; it takes effect only if the set
    // contains it.
    EXPECT_EQ(d.defaultBoton(), MsgDlgBtn::mbYes);
    EXPECT_EQ(d.modalResult(), mrNone);
    EXPECT_EQ(d.titulo(), QStringLiteral("Advertencia"));

    d.setBotones({MsgDlgBtn::mbOK});
    d.setHelpCtx(5);
    // The help button is number 10, so a positive help context adds 1024 to the 4 of OK.
    EXPECT_EQ(d.botones().bits(), 4 + 1024);
    // Zero and negative contexts are stored, but they neither add the help button nor take away
    // one that is already there.
    d.setHelpCtx(0);
    d.setHelpCtx(-3);
    EXPECT_EQ(d.botones().bits(), 4 + 1024);
    EXPECT_EQ(d.helpCtx(), -3);
}

TEST(VDialogoProperties, titleOfEachKindWhenTheCaptionIsEmpty)
{
    const struct
    {
        MsgDlgType tipo;
        const char *titulo;
    } cases[] = {
        {MsgDlgType::mtWarning, "Advertencia"},
        {MsgDlgType::mtError, "Error"},
        {MsgDlgType::mtInformation, "Información"},
        {MsgDlgType::mtConfirmation, "Confirmación"},
        {MsgDlgType::mtCustom, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.titulo);
        VDialogo d = vdlgTestBox(c.tipo, {MsgDlgBtn::mbOK});
        EXPECT_EQ(d.titulo(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(d.creaVentana()->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(imagenTipo(c.tipo).isNull(), c.tipo == MsgDlgType::mtCustom);
        // A caption of its own wins over the title of the kind. The same VDialogo can build
        // another window after a change.
        d.setCaption(QStringLiteral("Nómina"));
        EXPECT_EQ(d.creaVentana()->windowTitle(), QStringLiteral("Nómina"));
    }
}

TEST(VDialogoProperties, defaultAndCancelButtons)
{
    using B = MsgDlgBtn;
    // The default is the chosen button if the set contains it, otherwise there is none. The cancel
    // button is mbCancel when present; without it, mbNo or mbOK serves, and a set with none of
    // these has no cancel button. A lone OK therefore answers Esc but not Enter, since the chosen
    // mbYes is absent.
    const struct
    {
        MsgDlgButtons botones;
        B porDefecto;
        std::optional<B> defaultEsperado;
        std::optional<B> cancelEsperado;
    } cases[] = {
        {{B::mbYes, B::mbNo, B::mbCancel}, B::mbNo, B::mbNo, B::mbCancel},
        {{B::mbYes, B::mbNo}, B::mbYes, B::mbYes, B::mbNo},
        {{B::mbOK}, B::mbYes, std::nullopt, B::mbOK},
        {{B::mbOK, B::mbCancel}, B::mbCancel, B::mbCancel, B::mbCancel},
        {{B::mbCancel, B::mbRetry}, B::mbRetry, B::mbRetry, B::mbCancel},
        {{B::mbRetry}, B::mbRetry, B::mbRetry, std::nullopt},
        {{}, B::mbOK, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.botones.bits());
        VDialogo d = vdlgTestBox(MsgDlgType::mtWarning, c.botones);
        d.setDefaultBoton(c.porDefecto);
        EXPECT_EQ(d.botonDefault(), c.defaultEsperado);
        EXPECT_EQ(d.botonCancelar(), c.cancelEsperado);
        const auto ventana = d.creaVentana();
        for (QPushButton *b : vdlgTestButtons(ventana.get())) {
            const bool esDefault =
                c.defaultEsperado && b->objectName() == msgDlgBtnInfo(*c.defaultEsperado).nombre;
            EXPECT_EQ(b->isDefault(), esDefault) << b->objectName().toStdString();
            // Qt makes push buttons in a dialog auto-default, so that Enter would press whichever
            // has the focus. This must be off for Enter to press the default button alone.
            EXPECT_FALSE(b->autoDefault());
        }
        if (c.defaultEsperado) {
            // For a window not yet shown, this is the child that will get the focus once it is.
            ASSERT_NE(ventana->focusWidget(), nullptr);
            EXPECT_EQ(ventana->focusWidget()->objectName(), msgDlgBtnInfo(*c.defaultEsperado).nombre);
        } else {
            EXPECT_EQ(ventana->focusWidget(), nullptr);
        }
    }
}

TEST(GetStringWidth, padsWithBlanksUntilTheCaptionReachesTheMiddle)
{
    const QFont fuente = QApplication::font();
    const QFontMetrics fm(fuente);
    const auto blanks = [&fm](int n) { return fm.horizontalAdvance(QString(n, QLatin1Char(' '))); };
    for (const char *caption : {"&Si", "&Cancelar", "&Más información"}) {
        for (int caja : {0, 40, 100, 180}) {
            SCOPED_TRACE(std::string(caption) + " " + std::to_string(caja));
            const QString texto = QString::fromUtf8(caption);
            const QString result = getStringWidth(texto, caja, fuente);
            ASSERT_TRUE(result.endsWith(texto));
            // The number of blanks put before the caption.
            const int k = int(result.size() - texto.size());
            EXPECT_EQ(result.left(k), QString(k, QLatin1Char(' ')));
            // The caption's width with a fixed addition of 33 pixels. Each blank counts twice
            // against the box. With w = 61, blanks of 4 pixels and a box of 100, four blanks are
            // expected: counting a fifth gives 2 * 20 + 61 = 101, which reaches 100, while four
            // give 93, which does not.
            const int w = fm.horizontalAdvance(texto) + 33;
            if (k == 0) {
                EXPECT_GE(w, caja);
            } else {
                EXPECT_GE(2 * blanks(k + 1) + w, caja);
                if (k > 1) {
                    EXPECT_LT(2 * blanks(k) + w, caja);
                }
            }
        }
    }
}

// ---- The window, built and not shown ----

TEST(VDialogoVentana, customKindHasNoTitleNorImageAndTextAtTheMargin)
{
    const VdlgTestUnits u = VdlgTestUnits::current();
    VDialogo d = vdlgTestBox(MsgDlgType::mtCustom, {MsgDlgBtn::mbOK});
    const auto ventana = d.creaVentana();
    EXPECT_TRUE(ventana->windowTitle().isEmpty());
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    auto *mensaje = ventana->findChild<QLabel *>(QStringLiteral("Message"));
    ASSERT_NE(mensaje, nullptr);
    EXPECT_EQ(mensaje->pos(), QPoint(u.margenH, u.margenV));
    // As plain text, a message with characters such as < or & is shown as written and not read as
    // markup.
    EXPECT_EQ(mensaje->textFormat(), Qt::PlainText);
    EXPECT_TRUE(mensaje->wordWrap());
    // Equal limits mean that the user can't resize the window.
    EXPECT_EQ(ventana->minimumSize(), ventana->maximumSize());
}

TEST(VDialogoVentana, narrowMessageFollowsTheButtonRow)
{
    const VdlgTestUnits u = VdlgTestUnits::current();
    const QFontMetrics fm(QApplication::font());
    VDialogo d = vdlgTestBox(MsgDlgType::mtError, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo, MsgDlgBtn::mbCancel},
                             QStringLiteral("Sí"));
    const auto ventana = d.creaVentana();
    // Three buttons have two gaps between them; with a button of 100 and a gap of 8 this is 316.
    const int grupo = 3 * u.anchoBoton + 2 * u.espacioBotones;
    const int anchoTexto = fm.boundingRect(QStringLiteral("Sí")).width();
    // The case needs text and image narrower than the button row, so that the row sets the
    // window's width. In a font where this fails, the sizes below would not apply.
    ASSERT_LT(anchoTexto + u.espacioH + 32, grupo);
    EXPECT_EQ(ventana->width(), grupo + 2 * u.margenH);
    // One short line beside the image: the text block is the image's 32 pixels high.
    ASSERT_LT(fm.height(), 32);
    EXPECT_EQ(ventana->height(), 32 + u.altoFila + u.espacioV + 2 * u.margenV);

    auto *imagen = ventana->findChild<QLabel *>(QStringLiteral("Image"));
    ASSERT_NE(imagen, nullptr);
    EXPECT_EQ(imagen->geometry(), QRect(u.margenH, u.margenV, 32, 32));
    auto *mensaje = ventana->findChild<QLabel *>(QStringLiteral("Message"));
    EXPECT_EQ(mensaje->geometry(), QRect(u.margenH + 32 + u.espacioH, u.margenV, anchoTexto, fm.height()));

    const auto botones = vdlgTestButtons(ventana.get());
    EXPECT_EQ(vdlgTestNames(ventana.get()), (QStringList{"Yes=&Si", "No=&No", "Cancel=&Cancelar"}));
    // The row is centred. Here the window is the row plus both margins, so x starts out equal to
    // the margin.
    int x = (ventana->width() - grupo) / 2;
    for (QPushButton *b : botones) {
        // The buttons are 25 pixels high in any font, while the window's height reserves altoFila,
        // which grows with the font.
        EXPECT_EQ(b->geometry(), QRect(x, u.margenV + 32 + u.espacioV, u.anchoBoton, 25))
            << b->objectName().toStdString();
        EXPECT_EQ(b->iconSize(), QSize(23, 23));
        EXPECT_EQ(b->property("skin").toString(), QStringLiteral("CardoMorado2013"));
        x += u.anchoBoton + u.espacioBotones;
    }
}

TEST(VDialogoVentana, longMessageWrapsAtHalfTheScreenAndTheWindowGrows)
{
    const VdlgTestUnits u = VdlgTestUnits::current();
    const QFontMetrics fm(QApplication::font());
    QString largo;
    // Forty times 20 characters, enough to need several lines at half the screen's width.
    for (int i = 0; i < 40; ++i) {
        largo += QStringLiteral("nómina de empleados ");
    }
    VDialogo d =
        vdlgTestBox(MsgDlgType::mtCustom, {MsgDlgBtn::mbOK}, largo.trimmed() + QStringLiteral("\r\nFin"));
    const auto ventana = d.creaVentana();
    auto *mensaje = ventana->findChild<QLabel *>(QStringLiteral("Message"));
    EXPECT_LE(mensaje->width(), u.mitadPantalla);
    // Lines break between words, so the text may end up narrower than the limit. The lower bound
    // shows that the limit really is about half the screen.
    EXPECT_GT(mensaje->width(), u.mitadPantalla * 3 / 4);
    EXPECT_GE(mensaje->height(), 4 * fm.height());
    EXPECT_TRUE(mensaje->text().endsWith(QStringLiteral("\nFin")));
    // The Windows line end in the message becomes a single line feed, which keeps "Fin" on a line
    // of its own.
    EXPECT_FALSE(mensaje->text().contains(QLatin1Char('\r')));
    // Now the text is wider than the button, so it sets the width of the window.
    EXPECT_EQ(ventana->width(), mensaje->width() + 2 * u.margenH);
    EXPECT_EQ(ventana->height(), mensaje->height() + u.altoFila + u.espacioV + 2 * u.margenV);
    // The label wraps the text into exactly the measured lines.
    EXPECT_EQ(mensaje->heightForWidth(mensaje->width()), mensaje->height());
}

TEST(VDialogoVentana, withoutButtonsKeepsRoomForTheRow)
{
    const VdlgTestUnits u = VdlgTestUnits::current();
    VDialogo d = vdlgTestBox(MsgDlgType::mtInformation, {});
    const auto ventana = d.creaVentana();
    EXPECT_TRUE(vdlgTestButtons(ventana.get()).empty());
    // The row and the gap above it are counted even with no button. The 32 is the image's height,
    // which the one-line text does not exceed.
    EXPECT_EQ(ventana->height(), 32 + u.altoFila + u.espacioV + 2 * u.margenV);
}

TEST(VDialogoVentana, helpContextAddsAWideHelpButton)
{
    const VdlgTestUnits u = VdlgTestUnits::current();
    VDialogo d = vdlgTestBox(MsgDlgType::mtWarning, {MsgDlgBtn::mbOK});
    d.setHelpCtx(5);
    const auto ventana = d.creaVentana();
    EXPECT_EQ(vdlgTestNames(ventana.get()), (QStringList{"OK=&OK", "Help=&Más información"}));
    const auto botones = vdlgTestButtons(ventana.get());
    ASSERT_EQ(botones.size(), 2u);
    // 110 pixels, or what its glyph and caption need in this font; the window holds it whole.
    const int anchoAyuda = std::max(110, botones[1]->sizeHint().width());
    EXPECT_EQ(botones[1]->size(), QSize(anchoAyuda, 25));
    // The window is as wide as the larger of two sums: two standard buttons with their gap, or the
    // real widths. With a button of 100, a gap of 8 and a help button of 110, these are 208 and
    // 218, so 218 counts. In a larger font the first sum can win.
    const int grupo =
        std::max(2 * u.anchoBoton + u.espacioBotones, u.anchoBoton + u.espacioBotones + anchoAyuda);
    EXPECT_EQ(ventana->width(), grupo + 2 * u.margenH);
    EXPECT_EQ(botones[0]->x(), u.margenH);
    EXPECT_EQ(botones[0]->geometry().width(), u.anchoBoton);
    EXPECT_EQ(botones[1]->x(), botones[0]->x() + u.anchoBoton + u.espacioBotones);
    EXPECT_LE(botones[1]->x() + botones[1]->width() + u.margenH, ventana->width());
    // Both the button and the window carry the help context as a property.
    EXPECT_EQ(botones[1]->property("helpCtx").toInt(), 5);
    EXPECT_EQ(ventana->property("helpCtx").toInt(), 5);
}

// ---- The window shown offscreen, driven with QTest ----

class VDialogoShownTest : public ::testing::Test
{
protected:
    // Uses open and not exec, because open returns at once and lets the test send its events. The
    // caller owns the window through the returned pointer.
    static std::unique_ptr<QDialog> opened(const VDialogo &d)
    {
        auto ventana = d.creaVentana();
        ventana->open();
        EXPECT_TRUE(ventana->isVisible());
        return ventana;
    }
    // The handler is shared by all boxes and may refer to a local variable of the test that set
    // it, so it must not outlive that test.
    void TearDown() override { VDialogo::setHelpHandler({}); }
};

TEST_F(VDialogoShownTest, eachButtonClosesWithItsResult)
{
    using B = MsgDlgBtn;
    // The two buttons left out have no control name, so a test could not find them in the window.
    const MsgDlgButtons todos{B::mbYes,   B::mbNo,     B::mbOK,  B::mbCancel,   B::mbAbort,
                              B::mbRetry, B::mbIgnore, B::mbAll, B::mbYesToAll, B::mbHelp};
    for (B b : todos.inOrder()) {
        const MsgDlgBtnInfo &info = msgDlgBtnInfo(b);
        SCOPED_TRACE(info.nombre);
        VDialogo d = vdlgTestBox(MsgDlgType::mtConfirmation, todos);
        // A click closes the window, so each button gets a new one with the full set.
        const auto ventana = opened(d);
        auto *boton = ventana->findChild<QPushButton *>(QString::fromUtf8(info.nombre));
        ASSERT_NE(boton, nullptr);
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_FALSE(ventana->isVisible());
        EXPECT_EQ(ventana->result(), info.resultado);
    }
}

TEST_F(VDialogoShownTest, titleBarCloseGivesCancel)
{
    VDialogo d = vdlgTestBox(MsgDlgType::mtWarning, {});
    const auto ventana = opened(d);
    ventana->close();
    EXPECT_FALSE(ventana->isVisible());
    // The box has no button at all, and closing it still answers mrCancel. A plain QDialog would
    // give 0, which is mrNone.
    EXPECT_EQ(ventana->result(), mrCancel);
}

TEST_F(VDialogoShownTest, enterPressesOnlyTheDefaultAndEscTheCancelButton)
{
    using B = MsgDlgBtn;
    // Return and Enter press the default, and do nothing when the set does not contain it, as with
    // a lone OK and mbYes. Esc presses the cancel button, so on Yes and No it answers No. With a
    // lone Retry there is no such button, and Esc does not reject the box as it would a plain
    // QDialog.
    const struct
    {
        MsgDlgButtons botones;
        B porDefecto;
        Qt::Key tecla;
        ModalResult resultado; // mrNone: the box stays open
    } cases[] = {
        {{B::mbYes, B::mbNo}, B::mbNo, Qt::Key_Return, mrNo},
        {{B::mbYes, B::mbNo}, B::mbYes, Qt::Key_Enter, mrYes},
        {{B::mbYes, B::mbNo}, B::mbYes, Qt::Key_Escape, mrNo},
        {{B::mbYes, B::mbNo, B::mbCancel}, B::mbYes, Qt::Key_Escape, mrCancel},
        {{B::mbCancel, B::mbRetry}, B::mbRetry, Qt::Key_Escape, mrCancel},
        {{B::mbOK}, B::mbYes, Qt::Key_Escape, mrOk},
        {{B::mbOK}, B::mbYes, Qt::Key_Return, mrNone},
        {{B::mbRetry}, B::mbRetry, Qt::Key_Escape, mrNone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.botones.bits()) + " key " + std::to_string(c.tecla));
        VDialogo d = vdlgTestBox(MsgDlgType::mtWarning, c.botones);
        d.setDefaultBoton(c.porDefecto);
        const auto ventana = opened(d);
        // A box without a default button has no focused child, so the key goes to the window
        // itself.
        QWidget *destino = ventana->focusWidget() != nullptr ? ventana->focusWidget() : ventana.get();
        QTest::keyClick(destino, c.tecla);
        EXPECT_EQ(ventana->isVisible(), c.resultado == mrNone);
        if (c.resultado != mrNone) {
            EXPECT_EQ(ventana->result(), c.resultado);
        }
    }
}

TEST_F(VDialogoShownTest, helpButtonOpensItsTopicAndClosesWithHelp)
{
    std::vector<int> temas;
    // The handler keeps a reference to temas; TearDown removes it when the test ends.
    VDialogo::setHelpHandler([&temas](int ctx) { temas.push_back(ctx); });
    VDialogo d = vdlgTestBox(MsgDlgType::mtWarning, {MsgDlgBtn::mbOK});
    d.setHelpCtx(5);
    const auto ventana = opened(d);
    QTest::mouseClick(ventana->findChild<QPushButton *>(QStringLiteral("Help")), Qt::LeftButton);
    // One click does both: it passes the context to the handler and closes the box.
    EXPECT_EQ(ventana->result(), mrHelp);
    EXPECT_EQ(temas, std::vector<int>{5});
}

// execute runs the window's own modal loop: the answer is scheduled before it starts. A box that
// is not found is closed by the title bar, so the test fails instead of waiting.
static void vdlgTestAnswerNextBox(std::function<void(QDialog *)> action, QString *titulo)
{
    // The zero timer fires once the loop started by execute handles events, so the call must come
    // before execute. The string that titulo points to has to live until then; the callers keep it
    // as a local variable beside the box.
    QTimer::singleShot(0, [action = std::move(action), titulo] {
        auto *ventana = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (ventana == nullptr) {
            ADD_FAILURE() << "no modal box is open";
            // Without a dialog to act on, nothing here could end the waiting loop, so the whole
            // program is stopped instead of hanging.
            std::abort();
        }
        *titulo = ventana->windowTitle();
        action(ventana);
        // The dialog still exists here, because execute can't return before this callback ends. If
        // the action did not close the box, this does, and the wrong answer then shows up in the
        // test.
        if (ventana->isVisible()) {
            ventana->close();
        }
    });
}

static void vdlgTestClick(QDialog *ventana, const char *nombre)
{
    if (auto *boton = ventana->findChild<QPushButton *>(QString::fromUtf8(nombre))) {
        QTest::mouseClick(boton, Qt::LeftButton);
    } else {
        ADD_FAILURE() << "no button " << nombre;
    }
}

// These open the real window: the test programs' guard against unscripted boxes is set aside.
class VDialogoExecute : public ::testing::Test
{
protected:
    // setSinGuion returns the function it replaces, which is kept and given back in TearDown. With
    // an empty one in its place, execute opens its window.
    void SetUp() override { m_sinGuion = VDialogo::setSinGuion({}); }
    void TearDown() override { VDialogo::setSinGuion(std::move(m_sinGuion)); }

private:
    std::function<void(const ShownDialog &)> m_sinGuion;
};

TEST_F(VDialogoExecute, showsTheWindowModallyAndFreesIt)
{
    VDialogo d = vdlgTestBox(MsgDlgType::mtConfirmation, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo},
                             QStringLiteral("¿Borrar el período?"));
    d.setCaption(QStringLiteral("Períodos"));
    d.setDefaultBoton(MsgDlgBtn::mbNo);
    QString titulo;
    vdlgTestAnswerNextBox([](QDialog *v) { vdlgTestClick(v, "Yes"); }, &titulo);
    EXPECT_EQ(d.execute(), mrYes);
    EXPECT_EQ(d.modalResult(), mrYes);
    EXPECT_EQ(titulo, QStringLiteral("Períodos"));

    // The same VDialogo runs a second time with a new window. Enter goes to the focused child,
    // which is the default button No.
    vdlgTestAnswerNextBox([](QDialog *v) { QTest::keyClick(v->focusWidget(), Qt::Key_Return); }, &titulo);
    EXPECT_EQ(d.execute(), mrNo);
    // This list includes hidden windows, so a box that was closed but not destroyed would be found
    // as well.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QDialog *>(w), nullptr) << "a box outlived its execute";
    }
}

TEST_F(VDialogoExecute, atencionIsTrueOnlyForOk)
{
    // Only a click on OK counts as agreement. Enter gives false, which shows that OK is not the
    // default button.
    const struct
    {
        const char *accion;
        bool resultado;
    } cases[] = {{"OK", true}, {"Cancel", false}, {"Esc", false}, {"Enter", false}, {"close", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.accion);
        QString titulo;
        // The lambda takes its own copy of this string, since it runs later, inside the box's
        // loop.
        const std::string accion = c.accion;
        vdlgTestAnswerNextBox(
            [accion](QDialog *v) {
                if (accion == "Esc" || accion == "Enter") {
                    QTest::keyClick(v->focusWidget(), accion == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
                } else if (accion == "close") {
                    v->close();
                } else {
                    vdlgTestClick(v, accion.c_str());
                }
            },
            &titulo);
        EXPECT_EQ(dialogoAtencion(QStringLiteral("¿Continuar?")), c.resultado);
        EXPECT_EQ(titulo, QStringLiteral("¡ Atención !"));
    }
}

// ---- The seam ----

// A test program sends a box with no script to its guard: no window, the box's text reported, the
// answer of a window closed by its title bar. The test programs' own guard fails the test.
TEST(DialogScript, anUnscriptedBoxGoesToTheGuardWithoutAWindow)
{
    std::vector<ShownDialog> vistas;
    auto anterior = VDialogo::setSinGuion([&vistas](const ShownDialog &caja) { vistas.push_back(caja); });
    EXPECT_TRUE(static_cast<bool>(anterior)) << "the test program's main sets its guard";
    // The answer is that of a closed title bar, which counts as no agreement.
    EXPECT_FALSE(dialogoAtencion(QStringLiteral("¿Continuar?")));
    // Put back before the assertions: a failed ASSERT leaves the test at once, and the guard set
    // here refers to the local vistas.
    VDialogo::setSinGuion(std::move(anterior));
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].mensaje, QStringLiteral("¿Continuar?"));
    EXPECT_EQ(vistas[0].titulo, QStringLiteral("¡ Atención !"));
    for (QWidget *w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QDialog *>(w), nullptr) << "a window was opened";
    }
}

TEST(DialogScript, recordsEveryBoxAndFailsLoudlyWithoutAnAnswer)
{
    VDialogo d =
        vdlgTestBox(MsgDlgType::mtError, {MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel}, QStringLiteral("Falló"));
    d.setDefaultBoton(MsgDlgBtn::mbCancel);
    DialogScript script;
    // One script can be active at a time. The failed second one leaves the first in force, as the
    // calls below show.
    EXPECT_THROW(DialogScript(), std::logic_error);
    // Two answers for three runs. The first fits the box; the second is used up although the box
    // refuses it; the third run finds none.
    script.answer({mrOk, mrRetry});
    EXPECT_EQ(d.execute(), mrOk);
    EXPECT_THROW(d.execute(), std::logic_error); // Retry is no button of the box
    EXPECT_THROW(d.execute(), std::logic_error); // nothing left
    EXPECT_EQ(script.pendingAnswers(), 0);
    // A box is recorded before its answer is judged, so the two runs that throw appear here too.
    ASSERT_EQ(script.shown().size(), 3u);
    // In order: kind, title, message, buttons, default button, cancel button, help context and
    // answer. The title comes from the kind, since no caption was set.
    const ShownDialog esperado{MsgDlgType::mtError,
                               QStringLiteral("Error"),
                               QStringLiteral("Falló"),
                               {MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel},
                               MsgDlgBtn::mbCancel,
                               MsgDlgBtn::mbCancel,
                               0,
                               mrOk};
    EXPECT_EQ(script.shown()[0], esperado);
    EXPECT_EQ(script.shown()[1].respuesta, mrRetry);
    // A box that got no answer is recorded with mrNone.
    EXPECT_EQ(script.shown()[2].respuesta, mrNone);
}

TEST(DialogScript, titleBarCloseAndHelpAreAnswersToo)
{
    std::vector<int> temas;
    VDialogo::setHelpHandler([&temas](int ctx) { temas.push_back(ctx); });
    VDialogo d = vdlgTestBox(MsgDlgType::mtWarning, {MsgDlgBtn::mbOK});
    d.setHelpCtx(7);
    {
        DialogScript script;
        // The box has OK and Help but no Cancel button; mrCancel is accepted all the same, as the
        // answer of the title bar.
        script.answer({mrCancel, mrHelp});
        EXPECT_EQ(d.execute(), mrCancel);
        EXPECT_EQ(d.execute(), mrHelp);
    }
    // This test has no fixture to remove the handler, which refers to the local temas, so it is
    // done here.
    VDialogo::setHelpHandler({});
    // Only the Help answer called the handler, with the context of the box.
    EXPECT_EQ(temas, std::vector<int>{7});
    EXPECT_FALSE(DialogScript::active());
}

} // namespace cardo
