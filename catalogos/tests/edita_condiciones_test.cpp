#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/condiciones.h"
#include "catalogos/navegacion_catalogos.h"
#include "catalogos/widgets/edita_condiciones.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "session/datos_sesion.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/tablas/memo_tabla.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>

namespace cardo {

// The conditions' dialog against the stand-in server: the panel of the concepts that use a
// condition, the builder, "Pro&bar" and the save of a navigation condition. The user and the
// right to change concepts are the test's.
class EditaCondicionesTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        ContextoCatalogos cc;
        cc.empresa = [this] {
            return empresaDesconocida ? appserverTestEmpresa(QStringLiteral("NOEXISTE"), 1, 1) : demoAdmin();
        };
        cc.tieneDerecho = [this](int indice, int bit) {
            return indice != EditCatCondiciones::kDerechoConceptos || bit != int(kBitModificacion) ||
                   modificaConceptos;
        };
        cc.usuarioActivo = [this] { return usuario; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        instalaEdicionCatalogos(*catalogos);
        usuario.codigo = 1;
        usuario.grupo = 1;
        EditCatCondiciones::constructorFiltros() = [this](int entidad, bool relaciones, QString &filtro) {
            entidades.push_back(entidad);
            conRelaciones.push_back(relaciones);
            filtro = construido;
            return !construido.isEmpty();
        };
    }

    void TearDown() override
    {
        EditCatCondiciones::constructorFiltros() = nullptr;
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    QString enServidor(const char *campo, const char *codigo)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT %1 FROM QUERYS WHERE QU_CODIGO = ?").arg(QLatin1String(campo)),
                   {QString::fromLatin1(codigo)})
            .toString();
    }

    // Opens the dialog on the condition and runs the scenario in it; the boxes it shows get the
    // answers given (none may show while the dialog opens).
    void abre(const char *codigo, std::initializer_list<ModalResult> respuestas,
              const std::function<void(EditCatCondiciones &, DialogScript &)> &escenario)
    {
        VelaLookupDataSet &c = catalogos->cdsCondiciones();
        c.conectar();
        ASSERT_TRUE(c.locate(QStringLiteral("QU_CODIGO"), QString::fromLatin1(codigo)));
        ModalScript modales;
        DialogScript cajas;
        cajas.answer(respuestas);
        modales.answer([&](QDialog &form) {
            for (const ShownDialog &s : cajas.shown()) {
                ADD_FAILURE() << s.mensaje.toStdString();
            }
            auto &d = dynamic_cast<EditCatCondiciones &>(form);
            escenario(d, cajas);
            if (d.isVisible()) {
                d.reject();
            }
        });
        c.modificar();
        EXPECT_EQ(modales.pendingAnswers(), 0);
    }

    static QString memo(EditCatCondiciones &d)
    {
        return static_cast<MemoTabla *>(d.control(QStringLiteral("QU_FILTRO")))->toPlainText();
    }

    InfoUsuario usuario;
    bool modificaConceptos = false;
    // The server does not know the company of the calls: every question fails.
    bool empresaDesconocida = false;
    QString construido;
    std::vector<int> entidades;
    std::vector<bool> conRelaciones;
};

// A condition that a payroll concept uses shows the warning; its controls are open only with the
// concepts' modify right. One no concept uses shows no warning.
TEST_F(EditaCondicionesTest, usedByConceptsPanelAndTheConceptsModifyRight)
{
    if (demo().record(QStringLiteral("CONCEPTO")).indexOf(QLatin1String("CO_QUERY")) < 0) {
        sqlExec(demo(), QStringLiteral("ALTER TABLE CONCEPTO ADD COLUMN CO_QUERY TEXT"));
    }
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_QUERY = NULL"));
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_QUERY = 'SEMANAL' WHERE CO_NUMERO = "
                                   "(SELECT MIN(CO_NUMERO) FROM CONCEPTO)"));
    const char *const controles[] = {"QU_CODIGO", "QU_DESCRIP", "QU_FILTRO",
                                     "QU_NIVEL",  "QU_NAVEGA",  "QU_CANDADO"};
    const struct
    {
        const char *codigo;
        bool derecho;
        bool aviso;
        bool abiertos;
    } casos[] = {
        {"SEMANAL", false, true, false},
        {"SEMANAL", true, true, true},
        {"MUJERES", false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.derecho ? " con derecho" : " sin derecho"));
        modificaConceptos = c.derecho;
        abre(c.codigo, {}, [&](EditCatCondiciones &d, DialogScript &) {
            EXPECT_EQ(d.advertencia()->isVisible(), c.aviso);
            for (const char *campo : controles) {
                EXPECT_EQ(d.control(QString::fromLatin1(campo))->isEnabled(), c.abiertos) << campo;
            }
            EXPECT_EQ(d.constructor()->isEnabled(), c.abiertos);
            EXPECT_FALSE(d.imagenExito()->isVisible());
            EXPECT_FALSE(d.imagenError()->isVisible());
            if (c.aviso && !c.abiertos) {
                testing::capturaSiSePide(&d, QStringLiteral("edit_cat_condiciones_en_concepto"));
            }
        });
    }
}

// Without the server's answer about the concepts, the condition opens closed (with the error
// shown) to a user who may not change concepts.
TEST_F(EditaCondicionesTest, withoutTheConceptsAnswerTheControlsStayClosed)
{
    VelaLookupDataSet &c = catalogos->cdsCondiciones();
    c.conectar();
    ASSERT_TRUE(c.locate(QStringLiteral("QU_CODIGO"), QStringLiteral("MUJERES")));
    empresaDesconocida = true;
    ModalScript modales;
    DialogScript cajas;
    cajas.answer(mrOk);
    modales.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCatCondiciones &>(form);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Condiciones"));
        EXPECT_FALSE(d.control(QStringLiteral("QU_FILTRO"))->isEnabled());
        EXPECT_FALSE(d.constructor()->isEnabled());
        d.reject();
    });
    c.modificar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
}

// "Pro&bar" asks the server: a valid formula shows the success image; an invalid one, and SQL
// text, the error image and a box with the formula and the server's explanation; nothing runs.
TEST_F(EditaCondicionesTest, probarAsksTheServerAndShowsItsExplanation)
{
    const int condiciones = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM QUERYS")).toInt();
    const struct
    {
        const char *formula;
        bool valida;
    } casos[] = {
        {"CB_ACTIVO = 'S' AND (CB_NOMINA = 1 OR CB_SEXO = 'F')", true},
        {"", true},
        {"CB_NADA = 1", false},
        {"CB_ACTIVO = 'S'; DELETE FROM QUERYS", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        abre("MUJERES", {mrOk}, [&](EditCatCondiciones &d, DialogScript &cajas) {
            auto *memoFiltro = static_cast<MemoTabla *>(d.control(QStringLiteral("QU_FILTRO")));
            memoFiltro->setPlainText(QString::fromLatin1(c.formula));
            d.probar()->click();
            EXPECT_EQ(d.imagenExito()->isVisible(), c.valida);
            EXPECT_EQ(d.imagenError()->isVisible(), !c.valida);
            ASSERT_EQ(cajas.shown().size(), c.valida ? 0u : 1u);
            if (!c.valida) {
                EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Condiciones"));
                EXPECT_TRUE(
                    cajas.shown()[0].mensaje.startsWith(QString::fromLatin1(c.formula) + QLatin1Char('\n')))
                    << cajas.shown()[0].mensaje.toStdString();
                EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QStringLiteral("SQLValido")));
                testing::capturaSiSePide(&d, QStringLiteral("edit_cat_condiciones_probar"));
            }
            catalogos->cdsCondiciones().cancel();
        });
    }
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM QUERYS")).toInt(), condiciones);
}

// A navigation condition with an invalid formula is not saved and the dialog stays open in edit;
// a valid one is saved in the session user's name, the band is told and the dialog closes. One
// not offered for navigation is saved without the check.
TEST_F(EditaCondicionesTest, aNavigationConditionIsSavedOnlyWithAValidFormula)
{
    int refrescos = 0;
    catalogos->navegacion().alCambiarCondiciones = [&refrescos] { ++refrescos; };
    abre("ACTIVOS", {mrOk}, [&](EditCatCondiciones &d, DialogScript &cajas) {
        VelaLookupDataSet &c = catalogos->cdsCondiciones();
        c.edit();
        c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_ACTIVO = 'S' OR"));
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.editando());
        EXPECT_NE(estadoCondiciones(*catalogos).hayErrorCount, 0);
        EXPECT_EQ(enServidor("QU_FILTRO", "ACTIVOS"), QStringLiteral("CB_ACTIVO = 'S'"));
        EXPECT_EQ(refrescos, 0);
        c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_ACTIVO = 'S' AND CB_NOMINA = 1"));
        d.ok()->click();
        EXPECT_EQ(cajas.shown().size(), 1u);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(enServidor("QU_FILTRO", "ACTIVOS"), QStringLiteral("CB_ACTIVO = 'S' AND CB_NOMINA = 1"));
    EXPECT_EQ(enServidor("US_CODIGO", "ACTIVOS"), QStringLiteral("1"));
    EXPECT_EQ(refrescos, 1);

    abre("MUJERES", {}, [&](EditCatCondiciones &d, DialogScript &) {
        VelaLookupDataSet &c = catalogos->cdsCondiciones();
        c.edit();
        c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("sin revisar ("));
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(enServidor("QU_FILTRO", "MUJERES"), QStringLiteral("sin revisar ("));
}

// The builder joins the old formula and the built filter, each in its parentheses; a join longer
// than the memo holds is refused and the formula stays; a condition locked by another user is
// refused to a user outside the administrators' group; Cancel changes nothing.
TEST_F(EditaCondicionesTest, builderJoinsInParenthesesWithinTheMemosLength)
{
    abre("ACTIVOS", {mrOk}, [&](EditCatCondiciones &d, DialogScript &cajas) {
        construido.clear();
        d.constructor()->click();
        EXPECT_EQ(memo(d), QStringLiteral("CB_ACTIVO = 'S'"));
        EXPECT_FALSE(d.editando());

        construido = QStringLiteral("CB_NOMINA = 1 OR CB_NOMINA = 3");
        d.constructor()->click();
        EXPECT_EQ(memo(d), QStringLiteral("(CB_ACTIVO = 'S') AND (CB_NOMINA = 1 OR CB_NOMINA = 3)"));
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(entidades, (std::vector<int>{10, 10}));
        // Offered for navigation: no related tables.
        EXPECT_EQ(conRelaciones, (std::vector<bool>{false, false}));

        const QString antes = memo(d);
        construido = QString(EditCatCondiciones::kLargoFiltro, QLatin1Char('A'));
        d.constructor()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QStringLiteral("225")))
            << cajas.shown()[0].mensaje.toStdString();
        EXPECT_EQ(memo(d), antes);
        catalogos->cdsCondiciones().cancel();
    });

    sqlExec(demo(),
            QStringLiteral("UPDATE QUERYS SET QU_CANDADO = 'S', US_CODIGO = 1 WHERE QU_CODIGO = 'MUJERES'"));
    catalogos->cdsCondiciones().refrescar();
    usuario.codigo = 2;
    usuario.grupo = 2;
    abre("MUJERES", {mrOk}, [&](EditCatCondiciones &d, DialogScript &cajas) {
        construido = QStringLiteral("CB_NOMINA = 1");
        d.constructor()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error en Cardo"));
        EXPECT_TRUE(cajas.shown()[0].mensaje.endsWith(
            QString::fromUtf8("Usuario No Puede Modificar/Borrar Esta Condición")));
        EXPECT_EQ(memo(d), QStringLiteral("CB_SEXO = 'F'"));
        EXPECT_FALSE(d.editando());
    });
}

} // namespace cardo

namespace cardo {

// The band's "Nuevo...": a new condition offered for navigation; an invalid formula keeps it
// unsaved, a valid one saves it, makes it the navigation's filter and refreshes the band.
TEST_F(EditaCondicionesTest, theBandOffersANewNavigationCondition)
{
    NavegacionCatalogos &navegacion = catalogos->navegacion();
    ASSERT_TRUE(bool(navegacion.abreFormaEdicionCondicion));
    int refrescos = 0;
    navegacion.alCambiarCondiciones = [&refrescos] { ++refrescos; };
    catalogos->cdsCondiciones().conectar();
    ModalScript modales;
    DialogScript cajas;
    cajas.answer(mrOk);
    modales.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCatCondiciones &>(form);
        VelaLookupDataSet &c = catalogos->cdsCondiciones();
        ASSERT_EQ(c.state(), DataSetState::Insert);
        EXPECT_EQ(c.field(QStringLiteral("QU_NAVEGA")).asString(), QStringLiteral("S"));
        EXPECT_EQ(c.field(QStringLiteral("QU_NIVEL")).asInteger(), 7);
        EXPECT_FALSE(d.advertencia()->isVisible());
        EXPECT_TRUE(d.control(QStringLiteral("QU_ORDEN"))->isEnabled());
        c.field(QStringLiteral("QU_CODIGO")).setAsString(QStringLiteral("QUINCE"));
        c.field(QStringLiteral("QU_DESCRIP")).setAsString(QString::fromUtf8("Nómina quincenal"));
        c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_NOMINA = = 3"));
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(enServidor("COUNT(*)", "QUINCE"), QStringLiteral("0"));
        c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_NOMINA = 3"));
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
    });
    navegacion.abreFormaEdicionCondicion();
    EXPECT_EQ(modales.pendingAnswers(), 0);
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(enServidor("QU_FILTRO", "QUINCE"), QStringLiteral("CB_NOMINA = 3"));
    EXPECT_EQ(enServidor("QU_NAVEGA", "QUINCE"), QStringLiteral("S"));
    EXPECT_EQ(navegacion.navegacion(), QStringLiteral("QUINCE"));
    EXPECT_EQ(refrescos, 1);
}

} // namespace cardo
