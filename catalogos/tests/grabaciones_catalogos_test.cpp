#include "appserver/core/sql_exec.h"
#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "tablas/tests/tablas_test_support.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <set>

namespace cardo {

// The catalogues' edit dialogs against the stand-in, two saves of the same record in the dialog
// (which stays open after OK): the description, OK, another text of the row, OK. Both are stored,
// no box is shown, and every column that was null in the row and that no edit touched is still
// null.
class GrabacionesCatalogosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // The row of the table with that key, column by column.
    QSqlRecord renglon(const char *tabla, const char *llave, const QVariant &valor)
    {
        QSqlQuery q = sqlExec(
            demo(),
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(tabla), QLatin1String(llave)),
            {valor});
        return q.next() ? q.record() : QSqlRecord();
    }
};

// The catalogues whose dialog saves by rules of its own, with tests of their own: a concept through
// its versions and authorizations, a condition in the name of the session's user, a valuation's
// factors, subfactors and levels with their template.
static const std::set<std::string> kGrabacionesCatalogosAparte = {
    "cdsConceptos", "cdsCondiciones", "cdsValFactores", "cdsSubfactores", "cdsValNiveles"};

TEST_F(GrabacionesCatalogosTest, cadaCatalogoGrabaDosVecesElMismoRenglon)
{
    int probados = 0;
    QStringList sinDialogo;
    for (const DescriptorCatalogo &c : descriptoresCatalogos()) {
        if (*c.tabla == '\0' || *c.campoLlave == '\0' || *c.campoDescripcion == '\0' ||
            kGrabacionesCatalogosAparte.count(c.dataSet) > 0) {
            continue;
        }
        SCOPED_TRACE(c.dataSet);
        VelaClientDataSet *ds = catalogos->dataSet(QString::fromLatin1(c.dataSet));
        if (ds == nullptr) {
            continue;
        }
        // A catalogue that this company's stand-in does not read is left out.
        try {
            ds->refrescar();
        } catch (const std::exception &) {
            continue;
        }
        if (!ds->isActive() || ds->isEmpty()) {
            continue;
        }
        const Field &descripcion = ds->field(QString::fromLatin1(c.campoDescripcion));
        if (!descripcion.isTextField() || descripcion.size() < 8) {
            continue;
        }
        ds->first();
        const Field &campoLlave = ds->field(QString::fromLatin1(c.campoLlave));
        const QVariant llave =
            campoLlave.isIntegerField() ? QVariant(campoLlave.asInteger()) : QVariant(campoLlave.asString());
        // Another text of the row that the dialog may write.
        QString otro;
        for (const FieldDef &d : ds->fieldDefs()) {
            const QString n = d.name;
            if (d.type == FieldType::String && d.size >= 8 && !d.readOnly &&
                n.compare(QLatin1String(c.campoLlave), Qt::CaseInsensitive) != 0 &&
                n.compare(QLatin1String(c.campoDescripcion), Qt::CaseInsensitive) != 0 &&
                n.compare(QLatin1String(c.campoConfidencialidad), Qt::CaseInsensitive) != 0 &&
                n.compare(QLatin1String(c.campoActivo), Qt::CaseInsensitive) != 0 &&
                !n.endsWith(QLatin1String("_NIVEL0"))) {
                otro = n;
                break;
            }
        }
        if (otro.isEmpty()) {
            otro = QString::fromLatin1(c.campoDescripcion);
        }
        const QSqlRecord antes = renglon(c.tabla, c.campoLlave, llave);
        ASSERT_FALSE(antes.isEmpty());
        DialogScript cajas;
        ModalScript forms;
        bool abrio = false;
        forms.answer([&](QDialog &form) {
            abrio = true;
            auto *d = dynamic_cast<VelaDlgModal *>(&form);
            ASSERT_NE(d, nullptr);
            const std::pair<QString, QString> cambios[] = {
                {QString::fromLatin1(c.campoDescripcion), QStringLiteral("Cambio1")},
                {otro, QStringLiteral("Cambio2")}};
            for (const auto &[campo, valor] : cambios) {
                if (!ds->isEditing()) {
                    ds->edit();
                }
                ds->field(campo).setAsString(valor);
                d->ok()->click();
                EXPECT_EQ(ds->changeCount(), 0) << campo.toStdString();
            }
            if (d->isVisible()) {
                d->cancelar()->click();
            }
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        try {
            ds->modificar();
        } catch (const std::exception &e) {
            // A dialog that cannot connect to its data outside its own screen.
            sinDialogo.append(QString::fromLatin1(c.dataSet) + QStringLiteral(" (") +
                              QString::fromUtf8(e.what()).section(QLatin1Char('\n'), -1) +
                              QStringLiteral(")"));
            continue;
        }
        if (!abrio) {
            sinDialogo.append(QString::fromLatin1(c.dataSet));
            continue;
        }
        ++probados;
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? std::string() : cajas.shown()[0].mensaje.toStdString());
        const QSqlRecord despues = renglon(c.tabla, c.campoLlave, llave);
        ASSERT_FALSE(despues.isEmpty());
        if (otro.compare(QLatin1String(c.campoDescripcion), Qt::CaseInsensitive) != 0) {
            EXPECT_EQ(despues.value(QString::fromLatin1(c.campoDescripcion)).toString(),
                      QStringLiteral("Cambio1"));
        }
        EXPECT_EQ(despues.value(otro).toString(), QStringLiteral("Cambio2"));
        for (int i = 0; i < antes.count(); ++i) {
            const QString columna = antes.fieldName(i);
            if (antes.isNull(i) && columna.compare(otro, Qt::CaseInsensitive) != 0 &&
                columna.compare(QLatin1String(c.campoDescripcion), Qt::CaseInsensitive) != 0) {
                EXPECT_TRUE(despues.isNull(columna)) << columna.toStdString();
            }
        }
    }
    std::printf("catalogues saved twice: %d; without a dialog of their own: %s\n", probados,
                qPrintable(sinDialogo.join(QStringLiteral(", "))));
    EXPECT_GT(probados, 10);
}

// A session's course records saved alone: the session's row goes only when it changed, so an edit
// of the session that changed nothing is not sent, and another user's change of the session
// meanwhile does not refuse the records.
TEST_F(GrabacionesCatalogosTest, losRegistrosDeUnaSesionSeGrabanSinLaSesion)
{
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_FEC_FIN, KC_HORAS, "
                           "KC_EVALUA, KC_REVISIO, KC_EST, MA_CODIGO, SE_FOLIO, CB_PUESTO, US_CODIGO) "
                           "SELECT MIN(CB_CODIGO), 'SEG01', '2027-03-01', '2027-03-02', 12.5, 80, 'R2', '', "
                           "'ING01', 1, '', 1 FROM EMPLEADO"));
    estadoCapacitacion(*catalogos).folioSesion = 1;
    VelaLookupDataSet &sesiones = catalogos->cdsSesiones();
    sesiones.refrescar();
    ASSERT_EQ(sesiones.recordCount(), 1);
    CapacitacionCatalogos::conectaHisCursos(*catalogos, 1);
    VelaClientDataSet &registros = catalogos->cdsHisCursos();
    ASSERT_EQ(registros.recordCount(), 1);

    // The session's dialog posted its row with no change but its user's stamp (which the server
    // writes anyway); a course record's grade changed.
    sesiones.edit();
    sesiones.post();
    ASSERT_EQ(sesiones.changeCount(), 1);
    registros.edit();
    registros.field(QStringLiteral("KC_EVALUA")).setAsFloat(95);
    registros.post();
    // Another user changes the session meanwhile.
    sqlExec(demo(), QStringLiteral("UPDATE SESION SET SE_CUPO = 20 WHERE SE_FOLIO = 1"));

    DialogScript cajas;
    registros.enviar();
    EXPECT_TRUE(cajas.shown().empty())
        << (cajas.shown().empty() ? std::string() : cajas.shown()[0].mensaje.toStdString());
    EXPECT_EQ(registros.changeCount(), 0);
    EXPECT_EQ(sesiones.changeCount(), 0);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT KC_EVALUA FROM KARCURSO WHERE SE_FOLIO = 1")).toDouble(),
        95.0);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT SE_CUPO FROM SESION WHERE SE_FOLIO = 1")).toInt(), 20);
}

} // namespace cardo
