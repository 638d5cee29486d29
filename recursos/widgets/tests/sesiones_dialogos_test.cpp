#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/tests/capacitacion_test_support.h"
#include "recursos/widgets/formas_capacitacion.h"
#include "recursos/widgets/sesiones.h"
#include "session/derechos_acceso.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QPushButton>

namespace cardo {

// The training groups' screens and dialogs against the stand-in, opened as the shell wires them.
class SesionesDialogosTest : public CapacitacionTest
{
protected:
    void SetUp() override
    {
        CapacitacionTest::SetUp();
        // "Now" is a few days into the month of the demo's first group.
        inicioDemo = QDate::fromString(
            enServidor(QStringLiteral("SELECT SE_FEC_INI FROM SESION WHERE SE_FOLIO = 1")), Qt::ISODate);
        ASSERT_TRUE(inicioDemo.isValid());
        dm->contexto().ahora = [this] { return DateTime::fromQDate(inicioDemo.addDays(3)) + 0.4; };
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !(indice == Sesiones::kDerecho && bit == kBitModificacion && !conModificar);
        };
        instalaFormasCapacitacion(*dm);
    }
    void TearDown() override
    {
        ServiciosForma::actuales().tieneDerecho = {};
        CapacitacionTest::TearDown();
    }

    QStringList estadoBotones(const Sesiones &forma) const
    {
        QStringList estado;
        for (int b = 0; b < BotonesSesion::Cuantos; ++b) {
            estado << (forma.boton(BotonesSesion::Boton(b))->isEnabled() ? QStringLiteral("S")
                                                                         : QStringLiteral("N"));
        }
        return estado;
    }

    static DateTime fecha(const QDate &d) { return DateTime::fromQDate(d); }

    bool conModificar = true;
    QDate inicioDemo;
};

// The screen opens on the current month; the operation buttons follow the rows, the enrolled count
// of the current group and the modify right.
TEST_F(SesionesDialogosTest, pantallaDeGruposConSusOperaciones)
{
    Sesiones forma(*dm);
    forma.resize(1100, 480);
    const QDate primero(inicioDemo.year(), inicioDemo.month(), 1);
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    EXPECT_EQ(forma.fechaInicial()->value(), fecha(primero));
    EXPECT_EQ(forma.fechaFinal()->value(), fecha(ultimo));
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    const int delMes =
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION WHERE SE_FEC_INI BETWEEN '%1' AND '%2'")
                           .arg(primero.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)));
    ASSERT_GT(delMes, 0);
    EXPECT_EQ(forma.grid()->model()->rowCount(), delMes);
    testing::capturaSiSePide(&forma, QStringLiteral("Sesiones"));
    VelaClientDataSet &s = dm->cdsSesion();
    ASSERT_TRUE(s.locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
    EXPECT_EQ(estadoBotones(forma), QStringList(5, QStringLiteral("S")));
    // A group without anybody enrolled: everything but the attendance list.
    // The new group starts on the session's default date, 01/07/2027.
    nuevaSesion(QStringLiteral("PRI01"), 10);
    sqlExec(demo(),
            QStringLiteral("UPDATE SESION SET SE_FEC_INI = '2030-01-01', SE_FEC_FIN = '2030-01-01' WHERE "
                           "SE_FEC_INI = '2027-07-01'"));
    forma.fechaInicial()->setValue(DateTime::encodeDate(2030, 1, 1));
    forma.fechaFinal()->setValue(DateTime::encodeDate(2030, 1, 31));
    forma.aplicarFiltros()->click();
    ASSERT_EQ(forma.grid()->model()->rowCount(), 1);
    EXPECT_EQ(estadoBotones(forma), (QStringList{"S", "N", "S", "S", "S"}));
    // A month without groups, and a user without the modify right.
    forma.fechaInicial()->setValue(DateTime::encodeDate(2031, 1, 1));
    forma.fechaFinal()->setValue(DateTime::encodeDate(2031, 1, 31));
    forma.aplicarFiltros()->click();
    EXPECT_EQ(forma.grid()->model()->rowCount(), 0);
    EXPECT_EQ(estadoBotones(forma), QStringList(5, QStringLiteral("N")));
    conModificar = false;
    forma.fechaInicial()->setValue(fecha(primero));
    forma.fechaFinal()->setValue(DateTime::encodeDate(2030, 1, 31));
    forma.aplicarFiltros()->click();
    EXPECT_GT(forma.grid()->model()->rowCount(), 1);
    EXPECT_EQ(estadoBotones(forma), QStringList(5, QStringLiteral("N")));
}

// A new group from the screen: the course brings its defaults; without duration and without a
// teacher OK asks twice, in that order, and a No keeps the dialog editing with nothing sent.
TEST_F(SesionesDialogosTest, grupoNuevoConSusConfirmaciones)
{
    Sesiones forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION"));
    VelaClientDataSet &s = dm->cdsSesion();
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditSesion &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Grupo"));
        EXPECT_EQ(s.state(), DataSetState::Insert);
        for (int b = 0; b < BotonesSesion::Cuantos; ++b) {
            EXPECT_FALSE(d.boton(BotonesSesion::Boton(b))->isEnabled());
        }
        s.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("SEG01"));
        EXPECT_EQ(s.field(QStringLiteral("SE_HORAS")).asFloat(), 12.5);
        EXPECT_EQ(s.field(QStringLiteral("MA_CODIGO")).asString(), QStringLiteral("ING01"));
        s.field(QStringLiteral("SE_HORAS")).setAsFloat(0);
        s.field(QStringLiteral("MA_CODIGO")).setAsString(QString());
        {
            DialogScript boxes;
            boxes.answer(mrNo);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje,
                      QString::fromUtf8("La duración debe ser mayor a cero \r\n¿Desea continuar?"));
            EXPECT_EQ(boxes.shown()[0].defaultBoton, MsgDlgBtn::mbNo);
        }
        EXPECT_EQ(s.state(), DataSetState::Insert);
        {
            DialogScript boxes;
            boxes.answer({mrYes, mrNo});
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 2u);
            EXPECT_EQ(boxes.shown()[1].mensaje,
                      QString::fromUtf8("No se tiene asignado un maestro\r\n¿Desea continuar?"));
        }
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION")), antes);
        testing::capturaSiSePide(&d, QStringLiteral("EditSesion"));
        {
            DialogScript boxes;
            boxes.answer({mrYes, mrYes});
            d.ok()->click();
        }
        EXPECT_EQ(s.state(), DataSetState::Browse);
        EXPECT_EQ(d.boton(BotonesSesion::Inscripciones)->isEnabled(), true);
        EXPECT_FALSE(d.boton(BotonesSesion::Asistencia)->isEnabled());
        d.cancelar()->click();
    });
    forma.doInsert();
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM SESION")), antes + 1);
    const int folio = CapacitacionRecursos(*dm).estado().folioSesion;
    EXPECT_GT(folio, 1);
    EXPECT_EQ(
        enServidor(
            QStringLiteral("SELECT CU_CODIGO || '/' || SE_HORAS FROM SESION WHERE SE_FOLIO = %1").arg(folio)),
        QStringLiteral("SEG01/0.0"));
}

// Opening a group keeps its own hours, teacher and costs; choosing another course replaces them.
TEST_F(SesionesDialogosTest, abrirUnGrupoNoCambiaSusValores)
{
    sqlExec(
        demo(),
        QStringLiteral("UPDATE SESION SET SE_HORAS = 3, MA_CODIGO = NULL, SE_COSTO1 = 7 WHERE SE_FOLIO = 1"));
    Sesiones forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    VelaClientDataSet &s = dm->cdsSesion();
    ASSERT_TRUE(s.locate(QStringLiteral("SE_FOLIO"), OleVariant(1)));
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditSesion &>(form);
        EXPECT_EQ(s.field(QStringLiteral("SE_HORAS")).asFloat(), 3.0);
        s.edit();
        s.field(QStringLiteral("SE_REVISIO")).setAsString(QStringLiteral("R9"));
        EXPECT_EQ(s.field(QStringLiteral("SE_COSTO1")).asFloat(), 7.0);
        s.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("MON01"));
        EXPECT_NE(s.field(QStringLiteral("SE_HORAS")).asFloat(), 3.0);
        d.cancelar()->click();
        if (d.isVisible()) {
            d.cancelar()->click();
        }
    });
    forma.doEdit();
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT SE_HORAS FROM SESION WHERE SE_FOLIO = 1")), 3);
}

} // namespace cardo
