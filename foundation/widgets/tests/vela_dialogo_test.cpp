/*
 * Checks the message dialog functions and the error guard for slots by scripting the user's
 * answers. In each test a DialogScript is filled with answers, the functions under test run, and
 * the recorded boxes are compared with the expected kind, title, text, buttons and defaults. The
 * functions share one dialog instance, so several tests also check what stays in it after a call
 * and what must not carry over to the next. The last two tests throw from a slot or a piece of
 * work and check which failures become a box, which end silently and which pass on to the caller.
 */
#include "foundation/error.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace cardo {

// A function under test, called with a caption, a message, a help context and a default button;
// it gives back its result as a number (the function's own for void: kVelaTestNoResult).
using VelaTestCall = std::function<int(const QString &, const QString &, int, MsgDlgBtn)>;
// Lies outside the 0 and 1 that the bool functions give through int(), so a void row can't be
// mistaken for a false answer.
inline constexpr int kVelaTestNoResult = -1;

// One row of the table: a function, the box it must show and its result for each answer. The
// lambda in llamada brings the differing signatures to one shape, dropping the default button
// where the function takes none.
struct VelaTestCase
{
    const char *nombre;
    VelaTestCall llamada;
    MsgDlgType tipo;
    std::vector<MsgDlgBtn> botones;
    // False in the rows of dialogoError and dialogoInformacion, whose lambdas ignore the button
    // passed to them.
    bool defaultDelLlamador; // else the default is OK
    // Each answer (a button's result or the title-bar close) and what the function returns then.
    std::vector<std::pair<ModalResult, int>> respuestas;
};

// Builds the rows that the first test walks through. Button lists are in display order and are
// compared as they stand, so a reordered list fails. Yes/No boxes have a third answer, mrCancel,
// for the title-bar close: the bool functions turn it into 0, while dialogoSiNoTodos returns
// mrCancel itself although it has no such button.
static std::vector<VelaTestCase> velaTestCases()
{
    using B = MsgDlgBtn;
    const int none = kVelaTestNoResult;
    // Shared by the void functions that show a lone OK: pressing it or closing the box makes no
    // difference to the caller.
    const auto okBox = std::vector<std::pair<ModalResult, int>>{{mrOk, none}, {mrCancel, none}};
    return {
        {"dialogoError",
         [](auto &c, auto &m, int h, B) {
             dialogoError(c, m, h);
             return kVelaTestNoResult;
         },
         MsgDlgType::mtError,
         {B::mbOK},
         false,
         okBox},
        {"dialogoErrorConfirma",
         [](auto &c, auto &m, int h, B d) { return int(dialogoErrorConfirma(c, m, h, d)); },
         MsgDlgType::mtError,
         {B::mbOK, B::mbCancel},
         true,
         {{mrOk, 1}, {mrCancel, 0}}},
        {"dialogoAdvertencia",
         [](auto &c, auto &m, int h, B d) {
             dialogoAdvertencia(c, m, h, d);
             return kVelaTestNoResult;
         },
         MsgDlgType::mtWarning,
         {B::mbOK},
         true,
         okBox},
        {"dialogoAdvertenciaConfirma",
         [](auto &c, auto &m, int h, B d) { return int(dialogoAdvertenciaConfirma(c, m, h, d)); },
         MsgDlgType::mtWarning,
         {B::mbOK, B::mbCancel},
         true,
         {{mrOk, 1}, {mrCancel, 0}}},
        {"dialogoInformacion",
         [](auto &c, auto &m, int h, B) {
             dialogoInformacion(c, m, h);
             return kVelaTestNoResult;
         },
         MsgDlgType::mtInformation,
         {B::mbOK},
         false,
         okBox},
        {"dialogoConfirma",
         [](auto &c, auto &m, int h, B d) { return int(dialogoConfirma(c, m, h, d)); },
         MsgDlgType::mtConfirmation,
         {B::mbYes, B::mbNo},
         true,
         {{mrYes, 1}, {mrNo, 0}, {mrCancel, 0}}},
        {"dialogoAdvertenciaSiNo",
         [](auto &c, auto &m, int h, B d) { return int(dialogoAdvertenciaSiNo(c, m, h, d)); },
         MsgDlgType::mtWarning,
         {B::mbYes, B::mbNo},
         true,
         {{mrYes, 1}, {mrNo, 0}, {mrCancel, 0}}},
        {"dialogoAdvertenciaPregunta",
         [](auto &c, auto &m, int h, B d) { return int(dialogoAdvertenciaPregunta(c, m, h, d)); },
         MsgDlgType::mtWarning,
         {B::mbYes, B::mbNo},
         true,
         {{mrYes, 1}, {mrNo, 0}, {mrCancel, 0}}},
        {"dialogoReintentar",
         [](auto &c, auto &m, int h, B d) { return int(dialogoReintentar(c, m, h, d)); },
         MsgDlgType::mtConfirmation,
         {B::mbCancel, B::mbRetry},
         true,
         {{mrRetry, 1}, {mrCancel, 0}}},
        {"dialogoSiNoCancelar",
         [](auto &c, auto &m, int h, B d) { return dialogoSiNoCancelar(c, m, h, d); },
         MsgDlgType::mtInformation,
         {B::mbYes, B::mbNo, B::mbCancel},
         true,
         {{mrYes, mrYes}, {mrNo, mrNo}, {mrCancel, mrCancel}}},
        {"dialogoSiNoTodos",
         [](auto &c, auto &m, int h, B d) { return dialogoSiNoTodos(c, m, h, d); },
         MsgDlgType::mtInformation,
         {B::mbYes, B::mbNo, B::mbYesToAll},
         true,
         {{mrYes, mrYes}, {mrNo, mrNo}, {mrYesToAll, mrYesToAll}, {mrCancel, mrCancel}}},
        {"muestraDialogo",
         [](auto &c, auto &m, int h, B d) {
             // Here the caller picks the kind and the buttons, so the row below must repeat the
             // same list.
             return muestraDialogo(c, m, MsgDlgType::mtCustom, {B::mbAbort, B::mbIgnore, B::mbAll}, h, d);
         },
         MsgDlgType::mtCustom,
         {B::mbAbort, B::mbIgnore, B::mbAll},
         true,
         {{mrAbort, mrAbort}, {mrIgnore, mrIgnore}, {mrAll, mrAll}, {mrCancel, mrCancel}}},
    };
}

// Turns buttons into their visible captions, keeping the order, so that tests can compare the
// texts from left to right.
static QStringList velaTestCaptions(const std::vector<MsgDlgBtn> &botones)
{
    QStringList captions;
    for (MsgDlgBtn b : botones) {
        captions << msgDlgBtnCaption(b);
    }
    return captions;
}

// Crosses each row with each of its answers. For dialogoConfirma that gives three boxes with mbNo
// as default: mrYes must return 1, mrNo and mrCancel 0. The message holds accents and a line
// break, which must arrive unchanged.
TEST(VelaDialogo, eachFunctionShowsItsKindAndButtonsAndAnswersByButton)
{
    const QString caption = QStringLiteral("Cálculo de nómina");
    const QString mensaje = QStringLiteral("¿Desea recalcular el período?\r\nSe perderán los ajustes");
    for (const VelaTestCase &c : velaTestCases()) {
        SCOPED_TRACE(c.nombre);
        // The last button as the caller's default, so that it differs from the fixed OK.
        const MsgDlgBtn porDefecto = c.botones.back();
        for (const auto &[respuesta, esperado] : c.respuestas) {
            SCOPED_TRACE(respuesta);
            // A new script for each answer, so record 0 belongs to this call and the size check
            // proves that it opened exactly one box.
            DialogScript script;
            script.answer(respuesta);
            EXPECT_EQ(c.llamada(caption, mensaje, 0, porDefecto), esperado);
            ASSERT_EQ(script.shown().size(), 1u);
            const ShownDialog &box = script.shown()[0];
            EXPECT_EQ(box.tipo, c.tipo);
            EXPECT_EQ(box.titulo, caption);
            EXPECT_EQ(box.mensaje, mensaje);
            EXPECT_EQ(box.botones, c.botones);
            // Where the function takes no default, porDefecto was dropped by the lambda and the
            // box must fall back to OK.
            EXPECT_EQ(box.defaultBoton, c.defaultDelLlamador ? porDefecto : MsgDlgBtn::mbOK);
            EXPECT_EQ(box.helpCtx, 0);
            // The shared box still holds the raw answer after the call, even where the function
            // has reduced it to a bool or to nothing.
            EXPECT_EQ(obtieneDialogo().modalResult(), respuesta);
        }
    }
}

// Checks the button that stands for Esc. The rows show the order of choice: Cancel when present,
// even beside No; otherwise No, as in dialogoSiNoTodos; and a lone OK when there is nothing else.
TEST(VelaDialogo, buttonCaptionsLeftToRightAndTheEscButton)
{
    using B = MsgDlgBtn;
    const struct
    {
        const char *nombre;
        std::function<void()> llamada;
        QStringList captions;
        B esc;
    } cases[] = {
        {"dialogoError", [] { dialogoError({}, {}, 0); }, {"&OK"}, B::mbOK},
        {"dialogoErrorConfirma",
         [] { dialogoErrorConfirma({}, {}, 0, B::mbOK); },
         {"&OK", "&Cancelar"},
         B::mbCancel},
        {"dialogoConfirma", [] { dialogoConfirma({}, {}, 0, B::mbYes); }, {"&Si", "&No"}, B::mbNo},
        {"dialogoReintentar",
         [] { dialogoReintentar({}, {}, 0, B::mbRetry); },
         {"&Cancelar", "&Reintentar"},
         B::mbCancel},
        {"dialogoSiNoCancelar",
         [] { dialogoSiNoCancelar({}, {}, 0, B::mbYes); },
         {"&Si", "&No", "&Cancelar"},
         B::mbCancel},
        {"dialogoSiNoTodos",
         [] { dialogoSiNoTodos({}, {}, 0, B::mbYes); },
         {"&Si", "&No", "Si a Todos"},
         B::mbNo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        DialogScript script;
        // Works for every row, since mrCancel also stands for closing the box and so needs no
        // Cancel button.
        script.answer(mrCancel);
        c.llamada();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(velaTestCaptions(script.shown()[0].botones), c.captions);
        EXPECT_EQ(script.shown()[0].cancelBoton, c.esc);
    }
}

// With a null caption the title comes from the kind of the box, so the three calls, which differ
// in kind, must give three titles.
TEST(VelaDialogo, emptyCaptionShowsTheKindsTitle)
{
    DialogScript script;
    script.answer({mrOk, mrOk, mrYes});
    dialogoError({}, QStringLiteral("a"), 0);
    dialogoInformacion({}, QStringLiteral("b"), 0);
    dialogoConfirma({}, QStringLiteral("c"), 0, MsgDlgBtn::mbYes);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(script.shown()[1].titulo, QStringLiteral("Información"));
    EXPECT_EQ(script.shown()[2].titulo, QStringLiteral("Confirmación"));
}

// Pins how a message with an HTTP status is replaced as a whole. The search ignores case and finds
// the text anywhere, so "HTTP/1.1 5030" counts as 503. With two statuses the position doesn't
// matter: 404 wins over 503 in either order, and 500 wins over an earlier 503. Other codes and
// HTTP/1.0 pass through untouched.
TEST(VelaDialogo, httpFailuresOfTheServerReadAsFixedTexts)
{
    const QString perdida =
        QStringLiteral("¡ Se Encontró un Error !\r\nSe perdió la conexión con el servidor");
    const QString interno =
        QStringLiteral("¡ Se Encontró un Error !\r\nSe generó un error interno en el servidor");
    const QString servicio =
        QStringLiteral("¡ Se Encontró un Error !\r\nNo se encontró el servicio correcto para este proceso");
    const struct
    {
        const char *mensaje;
        QString mostrado; // empty: shown unchanged
    } cases[] = {
        {"Error al leer: HTTP/1.1 503 Service Unavailable", perdida},
        {"HTTP/1.1 500 Internal Server Error", interno},
        {"respuesta http/1.1 404 not found", servicio},
        {"HTTP/1.1 503 y luego HTTP/1.1 404", servicio},
        {"HTTP/1.1 404 y luego HTTP/1.1 503", servicio},
        {"HTTP/1.1 503 y HTTP/1.1 500", interno},
        {"HTTP/1.1 502 Bad Gateway", {}},
        {"HTTP/1.0 503 Service Unavailable", {}},
        {"HTTP/1.1 5030", perdida},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mensaje);
        DialogScript script;
        script.answer(mrOk);
        dialogoError(QStringLiteral("Error"), QString::fromUtf8(c.mensaje), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        // An empty mostrado means that the original text must come out, as for status 502.
        EXPECT_EQ(script.shown()[0].mensaje,
                  c.mostrado.isEmpty() ? QString::fromUtf8(c.mensaje) : c.mostrado);
        EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(velaTestCaptions(script.shown()[0].botones), QStringList{"&OK"});
    }
    // Every wrapper goes through the same replacement.
    DialogScript script;
    script.answer(mrYes);
    EXPECT_TRUE(
        dialogoConfirma(QStringLiteral("Aviso"), QStringLiteral("HTTP/1.1 500"), 0, MsgDlgBtn::mbYes));
    EXPECT_EQ(script.shown().at(0).mensaje, interno);
    // The replacement touches the message alone; the caller's title stays.
    EXPECT_EQ(script.shown().at(0).titulo, QStringLiteral("Aviso"));
}

// Joins the caller's message and the exception's text with a line break. The HTTP replacement runs
// on the joined text, so in the last row "No se pudo afectar" disappears too and just the fixed
// text is left.
TEST(VelaDialogo, exceptionTextFollowsTheMessageOnItsOwnLine)
{
    const struct
    {
        std::function<void()> lanza;
        const char *mostrado;
    } cases[] = {
        {[] { throw Error(QStringLiteral("El período está cerrado")); },
         "No se pudo afectar\r\nEl período está cerrado"},
        {[] { throw ValidationError(QStringLiteral("RFC inválido")); }, "No se pudo afectar\r\nRFC inválido"},
        {[] { throw std::runtime_error("disco lleno"); }, "No se pudo afectar\r\ndisco lleno"},
        {[] { throw Error(QStringLiteral("HTTP/1.1 404 Not Found")); },
         "¡ Se Encontró un Error !\r\nNo se encontró el servicio correcto para este proceso"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mostrado);
        DialogScript script;
        script.answer(mrOk);
        try {
            // Really thrown and caught by base reference, so the text must be found through
            // std::exception for the program's own errors and the standard ones alike.
            c.lanza();
        } catch (const std::exception &e) {
            // Help context 3 isn't zero, which is why the box gains the "&Más información" button
            // after OK.
            dialogoExcepcion(QStringLiteral("Afectar"), QStringLiteral("No se pudo afectar"), e, 3);
        }
        ASSERT_EQ(script.shown().size(), 1u);
        const ShownDialog &box = script.shown()[0];
        EXPECT_EQ(box.mensaje, QString::fromUtf8(c.mostrado));
        EXPECT_EQ(box.tipo, MsgDlgType::mtError);
        EXPECT_EQ(box.helpCtx, 3);
        EXPECT_EQ(velaTestCaptions(box.botones), (QStringList{"&OK", "&Más información"}));
    }
}

// A nonzero help context adds the help button at the end of the list. The second call passes 0 and
// must show two buttons again, although the first call used the same shared box with context 7. A
// bool function answers false to mrHelp, while dialogoSiNoCancelar hands mrHelp back.
TEST(VelaDialogo, helpButtonLastsOneCallAndAnswersFalse)
{
    DialogScript script;
    script.answer({mrHelp, mrYes, mrHelp});
    EXPECT_FALSE(dialogoConfirma({}, QStringLiteral("¿Seguir?"), 7, MsgDlgBtn::mbNo));
    EXPECT_TRUE(dialogoConfirma({}, QStringLiteral("¿Seguir?"), 0, MsgDlgBtn::mbNo));
    EXPECT_EQ(dialogoSiNoCancelar({}, QStringLiteral("¿Guardar?"), 2, MsgDlgBtn::mbYes), mrHelp);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(velaTestCaptions(script.shown()[0].botones), (QStringList{"&Si", "&No", "&Más información"}));
    EXPECT_EQ(velaTestCaptions(script.shown()[1].botones), (QStringList{"&Si", "&No"}));
    EXPECT_EQ(script.shown()[2].botones.back(), MsgDlgBtn::mbHelp);
}

// Asks for a default that the box doesn't have: mbYes where there is just OK, then mbOK where
// there are Cancel and Retry. The record must hold nullopt rather than some other button, and the
// box must still open and answer.
TEST(VelaDialogo, defaultOutsideTheButtonsLeavesNoDefault)
{
    DialogScript script;
    script.answer({mrOk, mrCancel});
    dialogoAdvertencia({}, QStringLiteral("Revise los datos"), 0, MsgDlgBtn::mbYes);
    EXPECT_FALSE(dialogoReintentar({}, QStringLiteral("Sin conexión"), 0, MsgDlgBtn::mbOK));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].defaultBoton, std::nullopt);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Advertencia"));
    EXPECT_EQ(script.shown()[1].defaultBoton, std::nullopt);
}

TEST(VelaDialogo, atencionConfirmsWithCancelAsDefault)
{
    DialogScript script;
    script.answer({mrOk, mrCancel});
    EXPECT_TRUE(dialogoAtencion(QStringLiteral("Se borrarán 3 registros")));
    EXPECT_FALSE(dialogoAtencion(QStringLiteral("Otra vez")));
    ASSERT_EQ(script.shown().size(), 2u);
    // Compares the whole record at once, including the Esc button and the answer. The two mbCancel
    // entries are separate fields, the default and the Esc button, so Enter and Esc both lead to
    // cancelling.
    const ShownDialog esperado{MsgDlgType::mtWarning,
                               QStringLiteral("¡ Atención !"),
                               QStringLiteral("Se borrarán 3 registros"),
                               {MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel},
                               MsgDlgBtn::mbCancel,
                               MsgDlgBtn::mbCancel,
                               0,
                               mrOk};
    EXPECT_EQ(script.shown()[0], esperado);
    EXPECT_EQ(script.shown()[1].mensaje, QStringLiteral("Otra vez"));
}

// Each call to obtieneDialogo must give the same object, and that object keeps the caption and
// message of the last box after it has closed.
TEST(VelaDialogo, sharedBoxIsOneInstance)
{
    EXPECT_EQ(&obtieneDialogo(), &obtieneDialogo());
    DialogScript script;
    script.answer(mrOk);
    dialogoInformacion(QStringLiteral("Listo"), QStringLiteral("Proceso terminado"), 0);
    EXPECT_EQ(obtieneDialogo().caption(), QStringLiteral("Listo"));
    EXPECT_EQ(obtieneDialogo().mensaje(), QStringLiteral("Proceso terminado"));
}

// Clicks a real button whose slot is wrapped by enSlot. Error and its subclass show their bare
// text, while another std::exception gets a heading line before it. SilentAbort and a slot that
// ends normally show no box.
TEST(AtrapaError, theProgramsFailureStopsAtTheSlotAndIsShown)
{
    const struct
    {
        const char *nombre;
        std::function<void()> lanza;
        const char *mostrado; // nullptr: no box
    } cases[] = {
        {"Error", [] { throw Error(QStringLiteral("El período está cerrado")); }, "El período está cerrado"},
        {"subclase", [] { throw ValidationError(QStringLiteral("RFC inválido")); }, "RFC inválido"},
        {"std::exception", [] { throw std::runtime_error("disco lleno"); },
         "¡ Se Encontró un Error !\r\ndisco lleno"},
        {"SilentAbort", [] { throw SilentAbort(); }, nullptr},
        {"sin falla", [] {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        QWidget ventana;
        // The box must take this as its title, though enSlot receives the button and not the
        // window.
        ventana.setWindowTitle(QStringLiteral("Períodos"));
        auto *boton = new QPushButton(&ventana);
        bool siguienteSlot = false;
        // Qt calls the slots in the order of connection, so the throwing slot must be connected
        // before the one that sets siguienteSlot; the other way round, the flag would be set
        // before the failure and prove nothing.
        QObject::connect(boton, &QPushButton::clicked, &ventana, enSlot(boton, c.lanza));
        QObject::connect(boton, &QPushButton::clicked, &ventana, [&] { siguienteSlot = true; });
        DialogScript script;
        script.answer(mrOk);
        EXPECT_NO_THROW(boton->click());
        // A failure thrown on through the signal would have skipped the next slot.
        EXPECT_TRUE(siguienteSlot);
        // Leaves the row here, since the checks below read record 0, which doesn't exist when no
        // box was shown.
        if (c.mostrado == nullptr) {
            EXPECT_TRUE(script.shown().empty());
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Períodos"));
        EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(c.mostrado));
        EXPECT_EQ(script.shown()[0].tipo, MsgDlgType::mtError);
    }
}

// The result tells the caller whether the work ran to its end: true without a failure, false after
// an Error or a SilentAbort. A std::out_of_range, which derives from std::logic_error, goes
// through instead, unlike the std::runtime_error of the test above.
TEST(AtrapaError, answersWhetherTheWorkEndedAndLetsFaultsOfTheProgramPass)
{
    DialogScript script;
    // One answer is enough for the four calls, because the Error is the single failure that opens
    // a box.
    script.answer(mrOk);
    int veces = 0;
    EXPECT_TRUE(atrapaError(QStringLiteral("Grabar"), [&] { ++veces; }));
    EXPECT_FALSE(atrapaError(QStringLiteral("Grabar"), [&] {
        ++veces;
        throw Error(QStringLiteral("Código repetido"));
    }));
    // False as with an Error, but without a box, so the caller can still tell that the work was
    // cut short.
    EXPECT_FALSE(atrapaError(QStringLiteral("Grabar"), [] { throw SilentAbort(); }));
    // A fault of the program, like a dialog script that ran out, is not shown: it reaches the test.
    EXPECT_THROW(atrapaError(QStringLiteral("Grabar"), [] { throw std::out_of_range("fila 9"); }),
                 std::logic_error);
    // Two, because the failing work counts itself before it throws, and it must not be run again.
    EXPECT_EQ(veces, 2);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Grabar"));
}

} // namespace cardo
