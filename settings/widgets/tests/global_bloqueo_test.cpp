/*
 * Drives the lock settings page and its limit-date dialog without a server. The fixture supplies
 * access rights, numbered settings held in memory and a set of callbacks through which the dialog
 * reads and writes the date. Tests find widgets by object name, act on them as a user would, and
 * then check what reached the settings store or the write callback. Scripts that answer modal
 * dialogs have to exist before the click that opens the dialog.
 */
#include "settings/widgets/global_bloqueo.h"

#include "foundation/date_format.h"
#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_combo.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace cardo {

// The callbacks built in SetUp capture this and read the fields when called, so a test can change
// fechaServidor or aceptaFecha later and the next dialog sees the new value.
class GlobalBloqueoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        derechos.todosLosDerechos();
        fuentes.getFechaLimite = [this] { return fechaServidor; };
        // The date is recorded before the answer is given, so a refused write still appears in
        // grabadas.
        fuentes.setFechaLimite = [this](DateTime fecha) {
            grabadas.append(fecha);
            return aceptaFecha;
        };
        // Only user 12 has a name; other numbers give an empty string.
        fuentes.nombreUsuario = [](int usuario) {
            return usuario == 12 ? QStringLiteral("Ana López") : QString();
        };
        fuentes.tieneDerecho = [this](int indice, int bit) { return derechos.tieneDerecho(indice, bit); };
        // A fixed today keeps the default date of the dialog independent of the clock.
        fuentes.hoy = [] { return DateTime::encodeDate(2026, 3, 15); };
    }
    // Builds the four-element answer the dialog reads: kind of change, limit date as yyyymmdd
    // text, user number, and the day the change was made. The kind goes through UTF-8 because it
    // may hold accents, as in "Nómina".
    static OleVariant arregloFecha(const char *cambio, const char *fecha, int usuario, DateTime cuando)
    {
        OleVariant v = OleVariant::createArray(0, 3);
        v.setAt(0, OleVariant(QString::fromUtf8(cambio)));
        v.setAt(1, OleVariant(QString::fromLatin1(fecha)));
        v.setAt(2, OleVariant(usuario));
        v.setAt(3, OleVariant(cuando));
        return v;
    }
    template <class W> static W *hijo(QWidget &w, const char *nombre)
    {
        W *h = w.findChild<W *>(QLatin1String(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
    EditFechaLimite::Fuentes fuentes;
    OleVariant fechaServidor;
    QList<DateTime> grabadas;
    bool aceptaFecha = true;
};

TEST_F(GlobalBloqueoTest, theStatusLockSavesTheStatusOfItsOwnCombo)
{
    // With 187 as "S" the page opens on the status lock, 132 gives the status shown in that lock's
    // combo, and 182 is the limit date as yyyymmdd text.
    memoria.sirve(187, QStringLiteral("S"));
    memoria.sirve(132, QStringLiteral("2"));
    memoria.sirve(182, QStringLiteral("20260310"));
    memoria.conectar();
    GlobalBloqueo pagina(memoria, derechosPaginasDePrueba(derechos), fuentes);
    pagina.show();
    testing::capturaSiSePide(&pagina, QStringLiteral("Bloqueo"));
    EXPECT_TRUE(hijo<QRadioButton>(pagina, "rbBloqueoStatus")->isChecked());
    EXPECT_FALSE(hijo<QRadioButton>(pagina, "rbBloqueoFecha")->isChecked());
    EXPECT_FALSE(hijo<QWidget>(pagina, "StatusLimite")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(pagina, "bbEditarFecha")->isEnabled());
    EXPECT_TRUE(hijo<QWidget>(pagina, "StatusLimite2")->isEnabled());
    EXPECT_EQ(hijo<VelaKeyCombo>(pagina, "StatusLimite2")->valor(), 2);
    EXPECT_EQ(hijo<VelaTextBox>(pagina, "FechaLimite")->value(),
              dateToStr(DateTime::encodeDate(2026, 3, 10)));
    // Both combos get different values, so the result shows which one was read: 4 from the enabled
    // combo is saved and 6 from the disabled one is ignored.
    hijo<VelaKeyCombo>(pagina, "StatusLimite")->setValor(6);
    hijo<VelaKeyCombo>(pagina, "StatusLimite2")->setValor(4);
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(memoria.enviado(132), QStringLiteral("4"));
    // The lock type was loaded as "S" and not touched, and the store reports NIL for it; the next
    // test changes it and gets "N".
    EXPECT_EQ(memoria.enviado(187), QStringLiteral("NIL"));
}

TEST_F(GlobalBloqueoTest, choosingTheDateLockMovesTheStatusToItsCombo)
{
    memoria.sirve(187, QStringLiteral("S"));
    memoria.sirve(132, QStringLiteral("2"));
    memoria.conectar();
    GlobalBloqueo pagina(memoria, derechosPaginasDePrueba(derechos), fuentes);
    pagina.show();
    // Setting 182 was not served here, so the date box stays blank.
    EXPECT_TRUE(hijo<VelaTextBox>(pagina, "FechaLimite")->value().isEmpty());
    hijo<QRadioButton>(pagina, "rbBloqueoFecha")->click();
    EXPECT_FALSE(hijo<QRadioButton>(pagina, "rbBloqueoStatus")->isChecked());
    EXPECT_TRUE(hijo<QWidget>(pagina, "StatusLimite")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(pagina, "StatusLimite2")->isEnabled());
    // The reverse of the previous test: the date lock is now active, so 5 is saved and the 1 in
    // the disabled combo is ignored.
    hijo<VelaKeyCombo>(pagina, "StatusLimite")->setValor(5);
    hijo<VelaKeyCombo>(pagina, "StatusLimite2")->setValor(1);
    pagina.ok()->click();
    EXPECT_EQ(memoria.enviado(132), QStringLiteral("5"));
    EXPECT_EQ(memoria.enviado(187), QStringLiteral("N"));
}

TEST_F(GlobalBloqueoTest, theLimitDateDialogTellsWhoChangedTheDate)
{
    // Two dates travel in one answer: 1 March is the limit for the date box, while 28 February is
    // the day of the change and appears only in the comment.
    fechaServidor = arregloFecha("Cambiada", "20260301", 12, DateTime::encodeDate(2026, 2, 28));
    {
        EditFechaLimite dialogo(fuentes);
        dialogo.show();
        EXPECT_EQ(dialogo.windowTitle(), QString::fromUtf8("Fecha Límite De Cambios A Tarjetas"));
        EXPECT_EQ(hijo<VelaFecha>(dialogo, "FechaLimite")->value(), DateTime::encodeDate(2026, 3, 1));
        EXPECT_EQ(hijo<VelaTextBox>(dialogo, "GL_DESCRIP")->value(),
                  QStringLiteral("Cambiada el Día %1 \r\nPor 12=Ana López")
                      .arg(dateToStr(DateTime::encodeDate(2026, 2, 28))));
    }
    // The kind "Nómina" with user 0 selects the automatic wording, which names no user.
    fechaServidor = arregloFecha("Nómina", "20260301", 0, DateTime::encodeDate(2026, 2, 28));
    {
        EditFechaLimite dialogo(fuentes);
        dialogo.show();
        EXPECT_EQ(
            hijo<VelaTextBox>(dialogo, "GL_DESCRIP")->value(),
            QString::fromUtf8("Ajustada Automáticamente el Día %1 \r\nPor Cambio de Estatus de la Nómina")
                .arg(dateToStr(DateTime::encodeDate(2026, 2, 28))));
    }
    // No limit date yet: today, and no comment.
    fechaServidor = arregloFecha("", "", 0, DateTime());
    EditFechaLimite dialogo(fuentes);
    dialogo.show();
    EXPECT_EQ(hijo<VelaFecha>(dialogo, "FechaLimite")->value(), DateTime::encodeDate(2026, 3, 15));
    EXPECT_TRUE(hijo<VelaTextBox>(dialogo, "GL_DESCRIP")->value().isEmpty());
}

TEST_F(GlobalBloqueoTest, theLimitDateIsWrittenOnlyWithItsRightAndWhenTheServerAccepts)
{
    fechaServidor = arregloFecha("Cambiada", "20260301", 12, DateTime::encodeDate(2026, 2, 28));
    // A refusal must leave the dialog open with the user's date, although the write itself was
    // attempted once.
    aceptaFecha = false;
    {
        EditFechaLimite dialogo(fuentes);
        dialogo.show();
        hijo<VelaFecha>(dialogo, "FechaLimite")->setValue(DateTime::encodeDate(2026, 4, 1));
        dialogo.ok()->click();
        EXPECT_TRUE(dialogo.isVisible());
        ASSERT_EQ(grabadas.size(), 1);
        EXPECT_EQ(grabadas[0], DateTime::encodeDate(2026, 4, 1));
    }
    // With the right set to kBitConsulta the dialog turns into a viewer: OK disappears, the date
    // is read-only and the cancel button reads as an exit.
    derechos.fijaDerecho(EditFechaLimite::kDerechoFechaLimite, kBitConsulta);
    EditFechaLimite dialogo(fuentes);
    dialogo.show();
    EXPECT_FALSE(dialogo.ok()->isVisible());
    EXPECT_EQ(dialogo.cancelar()->text(), QStringLiteral("&Salir"));
    EXPECT_TRUE(hijo<VelaFecha>(dialogo, "FechaLimite")->isReadOnly());
}

TEST_F(GlobalBloqueoTest, aNewLimitDateIsShownOnThePageAndInTheMainWindow)
{
    memoria.conectar();
    GlobalBloqueo pagina(memoria, derechosPaginasDePrueba(derechos), fuentes);
    int avisos = 0;
    pagina.setAlCambiarFechaLimite([&avisos] { ++avisos; });
    pagina.show();
    ModalScript script;
    // This runs while the dialog is open. Setting 182 is changed before OK is pressed, so the 20
    // April expected below can only reach the page if it reads the setting again after the dialog
    // closes.
    script.answer([this](QDialog &d) {
        memoria.sirve(182, QStringLiteral("20260420"));
        dynamic_cast<EditFechaLimite &>(d).ok()->click();
    });
    hijo<QPushButton>(pagina, "bbEditarFecha")->click();
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(hijo<VelaTextBox>(pagina, "FechaLimite")->value(),
              dateToStr(DateTime::encodeDate(2026, 4, 20)));
}

} // namespace cardo
