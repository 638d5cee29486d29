#include "session/widgets/escoge_cia.h"

#include "foundation/widgets/dialog_script.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The session's company list: its rows, where it is positioned, and the positionings asked.
class EscogeCiaSesionPrueba final
{
public:
    explicit EscogeCiaSesionPrueba(std::vector<EmpresaEscoger> filas, QString actual = {})
        : empresas(std::move(filas))
        , actual(std::move(actual))
    {}

    EscogeCompaniaSesion sesion()
    {
        EscogeCompaniaSesion s;
        s.empresas = [this] { return empresas; };
        s.compania = [this] { return actual; };
        s.empresaAbierta = [this] { return abierta; };
        s.findCompany = [this](const QString &codigo) {
            posicionadas.append(codigo);
            for (const EmpresaEscoger &e : empresas) {
                if (e.codigo == codigo) {
                    actual = codigo;
                    return true;
                }
            }
            return false;
        };
        s.nombreUsuario = [] { return QString::fromUtf8("María López"); };
        s.grupoUsuario = [] { return QStringLiteral("Nómina"); };
        s.ultimaEntrada = [] { return QStringLiteral("03/02/2025 08:15"); };
        s.versionProducto = QStringLiteral("2025");
        return s;
    }

    std::vector<EmpresaEscoger> empresas;
    QString actual;
    bool abierta = false;
    QStringList posicionadas;
};

static EmpresaEscoger escogeCiaFila(const char *codigo, const char *nombre, const char *tipo = "3DATOS")
{
    return {QString::fromLatin1(codigo), QString::fromUtf8(nombre), QString::fromLatin1(tipo)};
}

static std::vector<EmpresaEscoger> escogeCiaVarias()
{
    return {
        escogeCiaFila("ACME", "Acme Industrial, S.A. de C.V."),
        escogeCiaFila("PRUEBA", "Empresa de Pruebas", "3PRUEBA"),
        escogeCiaFila("TALLER", "Taller Mecánico del Norte", "3OTRO"),
        escogeCiaFila("SELEC", "Selección de Personal", "3RECLUTA"),
    };
}

// The names the grid shows, top to bottom, joined.
static QString escogeCiaFilas(QDialog &form)
{
    auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
    QStringList filas;
    for (int i = 0; i < grid->model()->rowCount(); ++i) {
        filas.append(grid->model()->index(i, 1).data().toString());
    }
    return filas.join(QStringLiteral(" | "));
}

static QString escogeCiaActual(QDialog &form)
{
    auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
    return grid->currentIndex().isValid()
               ? grid->model()->index(grid->currentIndex().row(), 1).data().toString()
               : QString();
}

TEST(EscogeCia, oneCompanyIsProposedAndChosen)
{
    EscogeCiaSesionPrueba lista({escogeCiaFila("ACME", "Acme Industrial, S.A. de C.V.")},
                                QStringLiteral("ACME"));
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Seleccione la Empresa"));
        auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
        QAbstractItemModelTester tester(grid->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(escogeCiaFilas(form), QStringLiteral("Acme Industrial, S.A. de C.V."));
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Empresa"));
        EXPECT_TRUE(grid->isColumnHidden(2));
        EXPECT_EQ(grid->columnWidth(0), 24);
        EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "cxlblNombreUsuario")->text(),
                  QString::fromUtf8("Usuario: María López"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "cxlblGruposUsuario")->text(), QString::fromUtf8("Grupo: Nómina"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "cxlblUltimaEntrada")->text(),
                  QString::fromUtf8("Última Entrada: 03/02/2025 08:15"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "cxlblVersionInfo")->text(), QStringLiteral("2025"));
        EXPECT_EQ(sesDlgHijo<QCheckBox>(form, "cxCkbEmpresasDemo")->text(),
                  QStringLiteral("Mostrar Pruebas"));
        EXPECT_FALSE(sesDlgHijo<QCheckBox>(form, "cxCkbEmpresasDemo")->isChecked());
        EXPECT_EQ(escogeCiaActual(form), QStringLiteral("Acme Industrial, S.A. de C.V."));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    EXPECT_TRUE(escogeCompania(QString(), lista.sesion()));
    EXPECT_EQ(lista.actual, QStringLiteral("ACME"));
    EXPECT_EQ(lista.posicionadas, QStringList{QStringLiteral("ACME")});
}

TEST(EscogeCia, severalCompaniesStartOnTheProposedOneAndEnterChooses)
{
    EscogeCiaSesionPrueba lista(escogeCiaVarias(), QStringLiteral("ACME"));
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        EXPECT_EQ(escogeCiaFilas(form),
                  QString::fromUtf8("Acme Industrial, S.A. de C.V. | Taller Mecánico del Norte | "
                                    "Selección de Personal"));
        EXPECT_EQ(escogeCiaActual(form), QString::fromUtf8("Taller Mecánico del Norte"));
        sesDlgTecla(sesDlgHijo<QTableView>(form, "GridEmpresas"), Qt::Key_Down);
        EXPECT_EQ(escogeCiaActual(form), QString::fromUtf8("Selección de Personal"));
        sesDlgTecla(sesDlgHijo<QTableView>(form, "GridEmpresas"), Qt::Key_Return);
    });
    // The shell proposes the user's last company; the list is positioned on it first.
    EXPECT_TRUE(escogeCompania(QStringLiteral("TALLER"), lista.sesion()));
    EXPECT_EQ(lista.actual, QStringLiteral("SELEC"));
    EXPECT_EQ(lista.posicionadas, (QStringList{QStringLiteral("TALLER"), QStringLiteral("SELEC")}));
}

TEST(EscogeCia, cancelOrEscGoesBackToTheCompanyBefore)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc);
        EscogeCiaSesionPrueba lista(escogeCiaVarias(), QStringLiteral("ACME"));
        lista.abierta = true;
        ModalScript script;
        script.answer([esc](QDialog &form) {
            sesDlgActiva(form);
            // With a company open, the proposal is not taken.
            EXPECT_EQ(escogeCiaActual(form), QStringLiteral("Acme Industrial, S.A. de C.V."));
            auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
            sesDlgTecla(grid, Qt::Key_Down);
            if (esc) {
                sesDlgTecla(grid, Qt::Key_Escape);
            } else {
                sesDlgHijo<QPushButton>(form, "Cancelar")->click();
            }
        });
        EXPECT_FALSE(escogeCompania(QStringLiteral("TALLER"), lista.sesion()));
        EXPECT_EQ(lista.actual, QStringLiteral("ACME"));
        EXPECT_EQ(lista.posicionadas, QStringList{QStringLiteral("ACME")});
    }
}

TEST(EscogeCia, testCompaniesShowOnlyWhenAskedOrWhenCurrent)
{
    EscogeCiaSesionPrueba lista(escogeCiaVarias(), QStringLiteral("PRUEBA"));
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *demo = sesDlgHijo<QCheckBox>(form, "cxCkbEmpresasDemo");
        // The open test company stays selected.
        EXPECT_TRUE(demo->isChecked());
        EXPECT_EQ(escogeCiaActual(form), QStringLiteral("Empresa de Pruebas"));
        EXPECT_EQ(escogeCiaFilas(form).count(QStringLiteral(" | ")), 3);
        demo->click();
        EXPECT_EQ(escogeCiaFilas(form),
                  QString::fromUtf8("Acme Industrial, S.A. de C.V. | Taller Mecánico del Norte | "
                                    "Selección de Personal"));
        EXPECT_FALSE(escogeCiaActual(form).isEmpty());
        demo->click();
        EXPECT_TRUE(escogeCiaFilas(form).contains(QStringLiteral("Empresa de Pruebas")));
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_FALSE(escogeCompania(QString(), lista.sesion()));
}

TEST(EscogeCia, onlyTestCompaniesLeaveNothingToChoose)
{
    EscogeCiaSesionPrueba lista(
        {escogeCiaFila("P1", "Pruebas Uno", "3PRUEBA"), escogeCiaFila("P2", "Pruebas Dos", "3PRUEBA")},
        QStringLiteral("NINGUNA"));
    DialogScript cajas;
    cajas.answer({mrOk, mrOk, mrOk});
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
        auto *ok = sesDlgHijo<QPushButton>(form, "OK");
        EXPECT_EQ(escogeCiaFilas(form), QString());
        EXPECT_TRUE(ok->isEnabled());
        sesDlgTecla(grid, Qt::Key_Return);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
        sesDlgProcesa();
        // OK tells the same instead of choosing a company the user cannot see.
        ok->click();
        EXPECT_TRUE(form.isVisible());
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_FALSE(escogeCompania(QString(), lista.sesion()));
    ASSERT_EQ(cajas.shown().size(), 3u);
    for (const ShownDialog &caja : cajas.shown()) {
        EXPECT_EQ(caja.tipo, MsgDlgType::mtInformation);
        EXPECT_EQ(caja.titulo, QString::fromUtf8("¡ Atención !"));
        EXPECT_EQ(caja.mensaje, QStringLiteral("No hay Empresas por Seleccionar."));
    }
}

TEST(EscogeCia, searchNarrowsTheListAndEnablesOk)
{
    EscogeCiaSesionPrueba lista(escogeCiaVarias(), QStringLiteral("ACME"));
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *busca = sesDlgHijo<QLineEdit>(form, "cxTEditBusca");
        auto *ok = sesDlgHijo<QPushButton>(form, "OK");
        busca->setFocus();
        sesDlgEscribe(busca, QString::fromUtf8("ción"));
        EXPECT_EQ(escogeCiaFilas(form), QString::fromUtf8("Selección de Personal"));
        EXPECT_EQ(escogeCiaActual(form), QString::fromUtf8("Selección de Personal"));
        EXPECT_TRUE(ok->isEnabled());
        busca->clear();
        sesDlgEscribe(busca, QStringLiteral("s.a."));
        EXPECT_EQ(escogeCiaFilas(form), QStringLiteral("Acme Industrial, S.A. de C.V."));
        busca->clear();
        sesDlgEscribe(busca, QStringLiteral("S.A.X"));
        EXPECT_EQ(escogeCiaFilas(form), QString());
        EXPECT_FALSE(ok->isEnabled());
        // Test companies stay hidden while searching.
        busca->clear();
        sesDlgEscribe(busca, QStringLiteral("pruebas"));
        EXPECT_EQ(escogeCiaFilas(form), QString());
        busca->clear();
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_EQ(escogeCiaFilas(form).count(QStringLiteral(" | ")), 2);
        sesDlgEscribe(busca, QStringLiteral("taller"));
        ok->click();
    });
    EXPECT_TRUE(escogeCompania(QString(), lista.sesion()));
    EXPECT_EQ(lista.actual, QStringLiteral("TALLER"));
}

TEST(EscogeCia, typeHeaderSortsByTheTypeCode)
{
    EscogeCiaSesionPrueba lista(escogeCiaVarias(), QStringLiteral("ACME"));
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
        QHeaderView *cabecera = grid->horizontalHeader();
        const QPoint tipo(cabecera->sectionViewportPosition(0) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, tipo);
        sesDlgProcesa();
        // 3DATOS, 3OTRO, 3RECLUTA.
        EXPECT_EQ(escogeCiaFilas(form),
                  QString::fromUtf8("Acme Industrial, S.A. de C.V. | Taller Mecánico del Norte | "
                                    "Selección de Personal"));
        EXPECT_EQ(escogeCiaActual(form), QStringLiteral("Acme Industrial, S.A. de C.V."));
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, tipo);
        sesDlgProcesa();
        EXPECT_EQ(escogeCiaFilas(form),
                  QString::fromUtf8("Selección de Personal | Taller Mecánico del Norte | "
                                    "Acme Industrial, S.A. de C.V."));
        EXPECT_EQ(escogeCiaActual(form), QStringLiteral("Acme Industrial, S.A. de C.V."));
        // The name column keeps the order.
        const QPoint nombre(cabecera->sectionViewportPosition(1) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, nombre);
        sesDlgProcesa();
        EXPECT_TRUE(escogeCiaFilas(form).startsWith(QString::fromUtf8("Selección")));
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_FALSE(escogeCompania(QString(), lista.sesion()));
}

TEST(EscogeCia, improvementsHelpAndTypeIcons)
{
    QStringList archivos;
    setManejadorAyudaArchivo([&archivos](const QString &archivo) { archivos.append(archivo); });
    EscogeCia::Datos datos;
    datos.empresas = {escogeCiaFila("A", "Datos"), escogeCiaFila("B", "Sin tipo conocido", "OTRA COSA")};
    EscogeCia dlg(datos);
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *grid = sesDlgHijo<QTableView>(form, "GridEmpresas");
        EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        EXPECT_TRUE(grid->model()->index(1, 0).data(Qt::DecorationRole).isNull());
        // The version shows the application's when the session gives none.
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "cxlblVersionInfo")->text(), QStringLiteral("2024"));
        sesDlgHijo<QPushButton>(form, "cxBtnHelp")->click();
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    ejecutaModal(dlg);
    setManejadorAyudaArchivo({});
    EXPECT_EQ(archivos, QStringList{QStringLiteral("Version.chm")});
}

} // namespace cardo
