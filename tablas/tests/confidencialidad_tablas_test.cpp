#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "settings/datos_sistema.h"
#include "settings/widgets/seleccionar_confidencialidad.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/selector_confidencialidad.h"
#include "ui/core/modal_script.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace cardo {

// The confidentiality of the lookup tables as the program puts it together: the level
// catalogue of the system data read from the server, the real chooser, and the session's levels.
class ConfidencialidadTablasTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        ContextoSistema s;
        s.empresa = [] { return demoAdmin(); };
        s.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
        s.grupoActivo = [] { return 1; };
        s.globalBooleano = [](int) { return false; };
        datos = std::make_unique<DatosSistema>(std::move(s));
        ContextoTablas c = dm->contexto();
        c.valoresConfidencialidad = [this] { return datos->valoresConfidencialidad(); };
        c.seleccionaConfidencialidad = &SeleccionarConfidencialidad::selecciona;
        c.confidencialidad = [this] { return confidencialidad; };
        liberaEdicionTablas();
        dm.reset();
        dm = std::make_unique<DmTablas>(std::move(c));
        instalaEdiciones();
    }

    void TearDown() override
    {
        TablasEndToEndTest::TearDown();
        datos.reset();
    }

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // Opens the modify dialog of the current row: the first answer runs in the dialog, the
    // second in the chooser that it opens; the dialog is closed with OK.
    void modifica(VelaClientDataSet &ds, std::function<void(EditaTabla &)> enDialogo,
                  std::function<void(SeleccionarConfidencialidad &)> enSelector)
    {
        ModalScript forms;
        forms.answer([&enDialogo](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            ASSERT_NE(d, nullptr) << form.objectName().toStdString();
            enDialogo(*d);
            if (d->editando()) {
                d->ok()->click();
            }
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        if (enSelector) {
            forms.answer([&enSelector](QDialog &form) {
                auto *s = qobject_cast<SeleccionarConfidencialidad *>(&form);
                ASSERT_NE(s, nullptr) << form.objectName().toStdString();
                enSelector(*s);
            });
        }
        ds.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    static void marca(SeleccionarConfidencialidad &s, const QString &linea, bool marcado)
    {
        const QList<QListWidgetItem *> items = s.lista()->findItems(linea, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << linea.toStdString();
        ASSERT_TRUE(items[0]->flags() & Qt::ItemIsEnabled) << linea.toStdString();
        items[0]->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }

    std::unique_ptr<DatosSistema> datos;
    QString confidencialidad;
};

// The levels of the server's catalogue are shown for the row, the chooser offers them with the
// session's levels open to change, and what is chosen is saved and read back.
TEST_F(ConfidencialidadTablasTest, levelsShownChosenSavedAndReloaded)
{
    sqlExec(demo(), QStringLiteral("UPDATE ENTIDAD SET TB_NIVEL0 = 'D' WHERE TB_CODIGO = 'JAL'"));
    confidencialidad = QStringLiteral("A,D");
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsEstado"));
    ds.conectar();
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
    QStringList ofrecidos;
    QString marcas;
    modifica(
        ds,
        [](EditaTabla &d) {
            SelectorConfidencialidad &s = *d.selector();
            EXPECT_TRUE(s.algunas()->isChecked());
            EXPECT_EQ(s.lineas(), QStringList{QStringLiteral("D=Dirección")});
            s.seleccionar()->click();
            EXPECT_TRUE(d.editando());
            EXPECT_EQ(s.lineas(),
                      (QStringList{QStringLiteral("A=Administración"), QStringLiteral("D=Dirección")}));
            tablasCaptura(&d, QStringLiteral("confidencialidad_estado"));
        },
        [&](SeleccionarConfidencialidad &s) {
            for (int i = 0; i < s.lista()->count(); ++i) {
                const QListWidgetItem *item = s.lista()->item(i);
                ofrecidos.append(item->text());
                marcas += item->checkState() == Qt::Checked ? u'x' : u'-';
                marcas += item->flags() & Qt::ItemIsEnabled ? QString() : QStringLiteral("!");
            }
            tablasCaptura(&s, QStringLiteral("confidencialidad_selector"));
            marca(s, QStringLiteral("A=Administración"), true);
            s.ok()->click();
        });
    EXPECT_EQ(ofrecidos, (QStringList{QStringLiteral("A=Administración"), QStringLiteral("D=Dirección"),
                                      QStringLiteral("O=Operación"), QStringLiteral("S=Sindicalizados")}));
    EXPECT_EQ(marcas, QStringLiteral("-x-!-!"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_NIVEL0 FROM ENTIDAD WHERE TB_CODIGO = 'JAL'")),
              QStringLiteral("A,D"));

    // Read again from the server, the row shows the levels saved; a cancelled chooser keeps them.
    ds.refrescar();
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
    EXPECT_EQ(ds.field(QStringLiteral("TB_NIVEL0")).asString(), QStringLiteral("A,D"));
    modifica(
        ds,
        [](EditaTabla &d) {
            SelectorConfidencialidad &s = *d.selector();
            EXPECT_EQ(s.lineas(),
                      (QStringList{QStringLiteral("A=Administración"), QStringLiteral("D=Dirección")}));
            s.seleccionar()->click();
            EXPECT_FALSE(d.editando());
            EXPECT_EQ(s.lineas().size(), 2);
        },
        [](SeleccionarConfidencialidad &s) {
            marca(s, QStringLiteral("D=Dirección"), false);
            s.cancelar()->click();
        });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_NIVEL0 FROM ENTIDAD WHERE TB_CODIGO = 'JAL'")),
              QStringLiteral("A,D"));

    // "Aplica algunas" on a row for every level opens the chooser; a session without levels of
    // its own may choose any.
    confidencialidad.clear();
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("NL")));
    modifica(
        ds,
        [](EditaTabla &d) {
            SelectorConfidencialidad &s = *d.selector();
            EXPECT_TRUE(s.todas()->isChecked());
            s.algunas()->click();
            EXPECT_EQ(s.lineas(), QStringList{QStringLiteral("S=Sindicalizados")});
        },
        [](SeleccionarConfidencialidad &s) {
            marca(s, QStringLiteral("S=Sindicalizados"), true);
            s.ok()->click();
        });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_NIVEL0 FROM ENTIDAD WHERE TB_CODIGO = 'NL'")),
              QStringLiteral("S"));
}

// The tab for each kind of field, in the dialog of a row read from the server: what it shows, what
// a click does, and what the field holds once saved and read again (the tab and the field agree).
TEST_F(ConfidencialidadTablasTest, theTabShowsEveryKindOfFieldAndAgreesWithItAfterReload)
{
    enum class Accion { Nada, CancelaSelector, EligeOperacion };
    const struct
    {
        const char *nombre;
        const char *campo;            // the row's field on the server
        const char *confidencialidad; // the session's own levels
        Accion accion;
        bool todas;
        const char *lineas;     // the tab's list, "|"-joined
        const char *guardado;   // the field on the server afterwards
        const char *bloqueados; // the chooser's items the session may not change, "|"-joined
    } casos[] = {
        {"vacio", "", "", Accion::Nada, true, "", "", ""},
        {"algunos", "S,A", "", Accion::Nada, false, "A=Administración|S=Sindicalizados", "S,A", ""},
        // Codes the catalogue lacks still limit the row: never "Todas".
        {"desconocidos", "X,Z", "", Accion::Nada, false, "X= ???|Z= ???", "X,Z", ""},
        {"mezcla", "Z,D", "", Accion::Nada, false, "D=Dirección|Z= ???", "Z,D", ""},
        {"selectorCancelado", "", "", Accion::CancelaSelector, true, "", "", ""},
        {"limitadoAEmpresa", "", "A,O", Accion::EligeOperacion, false, "O=Operación", "O",
         "D=Dirección|S=Sindicalizados"},
    };
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsEstado"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        sqlExec(demo(), QStringLiteral("UPDATE ENTIDAD SET TB_NIVEL0 = ? WHERE TB_CODIGO = 'JAL'"),
                {QString::fromLatin1(c.campo)});
        confidencialidad = QString::fromLatin1(c.confidencialidad);
        ds.refrescar();
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
        const QStringList lineas =
            *c.lineas == '\0' ? QStringList() : QString::fromUtf8(c.lineas).split(u'|');
        QStringList bloqueados;
        const auto revisa = [&](SelectorConfidencialidad &s) {
            EXPECT_EQ(s.todas()->isChecked(), c.todas);
            EXPECT_EQ(s.algunas()->isChecked(), !c.todas);
            EXPECT_EQ(s.lineas(), lineas);
            EXPECT_EQ(s.lista()->isEnabled(), !c.todas);
            EXPECT_EQ(s.seleccionar()->isEnabled(), !c.todas);
        };
        std::function<void(SeleccionarConfidencialidad &)> enSelector;
        if (c.accion != Accion::Nada) {
            enSelector = [&](SeleccionarConfidencialidad &s) {
                for (int i = 0; i < s.lista()->count(); ++i) {
                    if (!(s.lista()->item(i)->flags() & Qt::ItemIsEnabled)) {
                        bloqueados.append(s.lista()->item(i)->text());
                    }
                }
                if (c.accion == Accion::CancelaSelector) {
                    s.cancelar()->click();
                } else {
                    marca(s, QString::fromUtf8("O=Operación"), true);
                    s.ok()->click();
                }
            };
        }
        modifica(
            ds,
            [&](EditaTabla &d) {
                SelectorConfidencialidad &s = *d.selector();
                if (c.accion == Accion::Nada) {
                    revisa(s);
                    tablasCaptura(&d, QStringLiteral("confidencialidad_") + QString::fromLatin1(c.nombre));
                    return;
                }
                EXPECT_TRUE(s.todas()->isChecked());
                s.algunas()->click();
                revisa(s);
            },
            enSelector);
        EXPECT_EQ(bloqueados.join(u'|'), QString::fromUtf8(c.bloqueados));
        EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_NIVEL0 FROM ENTIDAD WHERE TB_CODIGO = 'JAL'")),
                  QString::fromLatin1(c.guardado));
        // Read again, the dialog shows what the field holds.
        ds.refrescar();
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
        EXPECT_EQ(ds.field(QStringLiteral("TB_NIVEL0")).asString(), QString::fromLatin1(c.guardado));
        modifica(
            ds, [&](EditaTabla &d) { EXPECT_EQ(d.selector()->lineas(), lineas); }, nullptr);
    }

    // A new row starts with "Todas" and an empty field.
    ModalScript forms;
    forms.answer([](QDialog &form) {
        auto *d = qobject_cast<EditaTabla *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->insertando());
        EXPECT_TRUE(d->selector()->todas()->isChecked());
        EXPECT_TRUE(d->selector()->lineas().isEmpty());
        EXPECT_TRUE(d->tabla()->field(QStringLiteral("TB_NIVEL0")).asString().isEmpty());
        d->cancelar()->click();
        if (d->isVisible()) {
            d->cancelar()->click();
        }
    });
    ds.agregar();
    EXPECT_EQ(forms.pendingAnswers(), 0);
}

// The level catalogue of the system data: read from the server, a new level saved when sent, a
// deleted one at once.
TEST_F(ConfidencialidadTablasTest, theLevelCatalogueReadsAndSaves)
{
    EXPECT_TRUE(datos->hayNivel0());
    VelaLookupDataSet &niveles = datos->cdsNivel0();
    EXPECT_EQ(niveles.lookupName(), QStringLiteral("Confidencialidad"));
    EXPECT_EQ(niveles.recordCount(), 4);
    niveles.append();
    niveles.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("T"));
    niveles.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Temporales"));
    niveles.enviar();
    EXPECT_EQ(niveles.changeCount(), 0);
    EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT TB_ELEMENT FROM NIVEL0 WHERE TB_CODIGO = 'T'"))
                  .toString(),
              QStringLiteral("Temporales"));
    EXPECT_EQ(datos->valoresConfidencialidad().last(), QStringLiteral("T=Temporales"));

    ASSERT_TRUE(niveles.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("S")));
    niveles.deleteRecord();
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM NIVEL0 WHERE TB_CODIGO = 'S'")).toInt(), 0);
    EXPECT_EQ(niveles.changeCount(), 0);

    // Any session reads the levels; only a group with the levels' right writes them.
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    niveles.refrescar();
    EXPECT_EQ(niveles.recordCount(), 4);
    niveles.append();
    niveles.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("U"));
    niveles.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Usuarios"));
    EXPECT_THROW(niveles.enviar(), Error);
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM NIVEL0 WHERE TB_CODIGO = 'U'")).toInt(), 0);
}

} // namespace cardo
