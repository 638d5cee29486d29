#include "catalogos/capacitacion.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/lista_puestos.h"
#include "catalogos/widgets/pantallas_capacitacion.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/tests/tablas_test_support.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <vector>

namespace cardo {

TEST(PuestosPorAgregar, comparaCodigosNoTextos)
{
    const struct
    {
        const char *caso;
        QStringList marcados;
        CodigosMatriz enMatriz;
        QStringList esperados;
    } casos[] = {
        {"nuevos en el orden de la lista",
         {QStringLiteral("OPE=Operador"), QStringLiteral("ALM=Almacenista")},
         {},
         {QStringLiteral("OPE"), QStringLiteral("ALM")}},
        {"un puesto renombrado ya está",
         {QString::fromUtf8("ALM=Almacén (renombrado)")},
         {QStringLiteral("ALM")},
         {}},
        {"espacios y repetidos",
         {QStringLiteral(" MAN =Mantenimiento"), QStringLiteral("MAN=Otro")},
         {},
         {QStringLiteral("MAN")}},
        {"un código que empieza igual no cuenta",
         {QStringLiteral("AL=Alterno")},
         {QStringLiteral("ALM")},
         {QStringLiteral("AL")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(puestosPorAgregar(c.marcados, c.enMatriz), c.esperados);
    }
}

// The matrix's code set holds every code once, through its growth, whatever its characters or
// length, and tells apart codes that share a start.
TEST(CodigosMatriz, guardaCadaCodigoUnaVez)
{
    CodigosMatriz codigos;
    EXPECT_FALSE(codigos.contains(u"P00001"));
    for (int i = 0; i < 3000; ++i) {
        codigos.insert(QStringView(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))));
    }
    EXPECT_FALSE(codigos.insert(std::string_view("P00007")));
    EXPECT_FALSE(codigos.insert(u"P02999"));
    const QString largo = QString(200, QChar(u'ñ'));
    const QString surrogado = QString::fromUtf8("A\xF0\x9F\x98\x80");
    EXPECT_TRUE(codigos.insert(QStringView(largo)));
    EXPECT_TRUE(codigos.insert(QStringView(surrogado)));
    EXPECT_TRUE(codigos.insert(std::string_view("ALMACÉN")));
    EXPECT_EQ(codigos.size(), 3003);
    EXPECT_TRUE(codigos.contains(u"P00000"));
    EXPECT_TRUE(codigos.contains(u"P02999"));
    EXPECT_FALSE(codigos.contains(u"P03000"));
    EXPECT_FALSE(codigos.contains(u"P0000"));
    EXPECT_FALSE(codigos.contains(u"P000001"));
    EXPECT_TRUE(codigos.contains(largo));
    EXPECT_FALSE(codigos.contains(largo.left(199)));
    EXPECT_TRUE(codigos.contains(surrogado));
    EXPECT_TRUE(codigos.contains(QString::fromUtf8("ALMACÉN")));
    EXPECT_FALSE(codigos.contains(u"ALMACEN"));
    EXPECT_FALSE(codigos.contains(u""));
}

// The list keeps each text's code beside it: a tick by the user, "all" and the untick of what the
// matrix already holds change the ticks that OK reads, never the texts.
TEST(ModeloListaPuestos, marcasPorCodigo)
{
    ModeloListaPuestos modelo;
    QAbstractItemModelTester probador(&modelo);
    modelo.llena({QString::fromUtf8("ALM=Almacén"), QStringLiteral(" OPE =Operador"),
                  QStringLiteral("MAN=Mantenimiento"), QString::fromUtf8("=Sin código")});
    EXPECT_EQ(modelo.index(1).data(ModeloListaPuestos::kCodigoRole).toString(), QStringLiteral("OPE"));
    EXPECT_TRUE(modelo.codigosMarcados().isEmpty());
    EXPECT_TRUE(modelo.setData(modelo.index(2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(modelo.setData(modelo.index(0), QStringLiteral("Otro"), Qt::DisplayRole));
    EXPECT_EQ(modelo.codigosMarcados(), QStringList{QStringLiteral("MAN")});
    modelo.marcaTodos(true);
    // What the matrix holds and the item without a code are unticked.
    modelo.quitaMarcas({QStringLiteral("MAN"), QStringLiteral("OTRO")});
    EXPECT_EQ(modelo.codigosMarcados(), (QStringList{QStringLiteral("ALM"), QStringLiteral("OPE")}));
    EXPECT_EQ(modelo.index(2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(modelo.index(3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(modelo.index(0).data().toString(), QString::fromUtf8("ALM=Almacén"));
    modelo.llena({QStringLiteral("OPE=Operador")});
    EXPECT_TRUE(modelo.codigosMarcados().isEmpty());
}

// OK's one pass gives the codes and leaves the ticks that the two steps give one after the other.
TEST(ModeloListaPuestos, unaPasadaComoLasDos)
{
    const QStringList textos = {QString::fromUtf8("ALM=Almacén"),    QStringLiteral(" OPE =Operador"),
                                QStringLiteral("MAN=Mantenimiento"), QString::fromUtf8("=Sin código"),
                                QStringLiteral("OPE=Repetido"),      QStringLiteral("SUP=Supervisor")};
    const struct
    {
        const char *caso;
        std::vector<int> marcados;
        CodigosMatriz enMatriz;
        QStringList nuevos;
    } casos[] = {
        {"todos, ninguno en la matriz",
         {0, 1, 2, 3, 4, 5},
         {},
         {QStringLiteral("ALM"), QStringLiteral("OPE"), QStringLiteral("MAN"), QStringLiteral("SUP")}},
        {"el repetido ya está", {1, 4, 5}, {QStringLiteral("OPE")}, {QStringLiteral("SUP")}},
        {"sólo el de sin código", {3}, {}, {}},
        {"ninguno marcado", {}, {QStringLiteral("ALM")}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ModeloListaPuestos unaPasada;
        ModeloListaPuestos dosPasos;
        for (ModeloListaPuestos *m : {&unaPasada, &dosPasos}) {
            m->llena(textos);
            for (const int fila : c.marcados) {
                m->setData(m->index(fila), Qt::Checked, Qt::CheckStateRole);
            }
        }
        const QStringList esperados = codigosPorAgregar(dosPasos.codigosMarcados(), c.enMatriz);
        dosPasos.quitaMarcas(c.enMatriz);
        QSignalSpy cambios(&unaPasada, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(unaPasada.quitaMarcasYDaNuevos(c.enMatriz), c.nuevos);
        EXPECT_EQ(esperados, c.nuevos);
        for (int fila = 0; fila < int(textos.size()); ++fila) {
            EXPECT_EQ(unaPasada.marcado(fila), dosPasos.marcado(fila)) << fila;
        }
        const bool quito = std::any_of(c.marcados.begin(), c.marcados.end(),
                                       [&](int fila) { return !dosPasos.marcado(fila); });
        EXPECT_EQ(cambios.count(), quito ? 1 : 0);
    }
}

// The matrices against the stand-in: each screen reads the matrix of its own chooser's key, and the
// position list adds what the matrix lacks.
class MatricesCapacitacionTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        catalogos->abreEdicion = [this](const QString &ds) { abiertos.append(ds); };
    }
    void TearDown() override
    {
        for (auto &p : pantallas) {
            p->doDisconnect();
        }
        pantallas.clear();
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }
    PantallaMatriz &abre(const char *clase)
    {
        pantallas.emplace_back(creaPantallaCatalogo(*catalogos, QString::fromLatin1(clase), nullptr));
        auto *p = dynamic_cast<PantallaMatriz *>(pantallas.back().get());
        EXPECT_NE(p, nullptr);
        EXPECT_TRUE(p->doConnect());
        p->resize(900, 500);
        p->show();
        return *p;
    }
    static QStringList columna(ClientDataSet &ds, const char *campo)
    {
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next()) {
            valores.append(ds.field(QString::fromLatin1(campo)).asString());
        }
        return valores;
    }
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    QStringList abiertos;
    std::vector<std::unique_ptr<PantallaTabla>> pantallas;
};

// Another screen moving the courses' cursor changes neither the matrix this screen reads nor the
// course that a new row takes.
TEST_F(MatricesCapacitacionTest, laMatrizSigueLaLlaveDeSuPantalla)
{
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
    PantallaMatriz &porCurso = abre("CatMatrizCurso");
    EXPECT_EQ(porCurso.llave()->llave(), QStringLiteral("SEG01"));
    VelaClientDataSet &matriz = catalogos->cdsMatrizCurso();
    EXPECT_EQ(columna(matriz, "PU_CODIGO"), (QStringList{QStringLiteral("ALM"), QStringLiteral("OPE")}));
    tablasCaptura(&porCurso, QStringLiteral("pantalla_CatMatrizCurso"));

    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("MON01"))));
    porCurso.doRefresh();
    EXPECT_EQ(columna(matriz, "PU_CODIGO"), (QStringList{QStringLiteral("ALM"), QStringLiteral("OPE")}));
    porCurso.doInsert();
    ASSERT_EQ(abiertos, QStringList{QStringLiteral("cdsMatrizCurso")});
    EXPECT_EQ(matriz.field(QStringLiteral("CU_CODIGO")).asString(), QStringLiteral("SEG01"));
    matriz.cancel();

    // The position's view reads the courses of its position.
    PantallaMatriz &porPuesto = abre("CatMatrizPuesto");
    porPuesto.llave()->setLlave(QStringLiteral("ALM"));
    emit porPuesto.llave()->validLookup();
    EXPECT_EQ(columna(matriz, "CU_CODIGO"), (QStringList{QStringLiteral("MON01"), QStringLiteral("SEG01")}));
    abiertos.clear();
    porPuesto.doInsert();
    EXPECT_EQ(matriz.field(QStringLiteral("PU_CODIGO")).asString(), QStringLiteral("ALM"));
    matriz.cancel();
    // Back on the course's screen, its own view and course again.
    porCurso.doRefresh();
    EXPECT_EQ(columna(matriz, "PU_CODIGO"), (QStringList{QStringLiteral("ALM"), QStringLiteral("OPE")}));
}

// The search walks forward through the matches and says when there is none or no other; "Prender
// Todos" and OK add only the positions the course lacks; a row the server refuses is dropped with
// the message while the accepted ones stay saved.
TEST_F(MatricesCapacitacionTest, listaDePuestosBuscaYAgrega)
{
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
    PantallaMatriz &porCurso = abre("CatMatrizCurso");
    ASSERT_NE(porCurso.agregarPuestos(), nullptr);
    const int antes =
        enServidor(QStringLiteral("SELECT COUNT(*) FROM ENTRENA WHERE CU_CODIGO = 'SEG01'")).toInt();
    const int puestos =
        enServidor(QStringLiteral("SELECT COUNT(*) FROM PUESTO WHERE PU_ACTIVO = 'S'")).toInt();
    ModalScript lista;
    lista.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<ListaPuestos &>(forma);
        QAbstractItemModelTester probador(d.modelo());
        EXPECT_TRUE(d.soloActivos()->isChecked());
        ASSERT_EQ(d.modelo()->rowCount(), puestos);
        tablasCaptura(&d, QStringLiteral("dialogo_ListaPuestos"));
        // "AL" is in "ALM=Almacén..." and in other texts; walk until nothing is left.
        d.busca()->setText(QStringLiteral("zz-no-existe"));
        {
            DialogScript cajas;
            cajas.answer(mrOk);
            d.buscaSiguiente();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Búsqueda de puestos"));
            EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No hay un puesto con esos datos"));
        }
        d.busca()->setText(QStringLiteral("alm"));
        d.buscaSiguiente();
        ASSERT_TRUE(d.lista()->currentIndex().isValid());
        EXPECT_TRUE(d.lista()->currentIndex().data().toString().startsWith(QStringLiteral("ALM=")));
        {
            DialogScript cajas;
            cajas.answer({mrOk, mrOk, mrOk});
            for (int i = 0; i < d.modelo()->rowCount() && cajas.shown().empty(); ++i) {
                d.buscaSiguiente();
            }
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No hay otro puesto con esos datos"));
        }
        d.apagarTodos()->click();
        d.prenderTodos()->click();
        // Another user gives the course to "MAN" meanwhile: that row is refused.
        sqlExec(demo(),
                QStringLiteral("INSERT INTO ENTRENA (CU_CODIGO, PU_CODIGO, EN_DIAS, EN_OPCIONA, EN_LISTA, "
                               "EN_REPROG) VALUES ('SEG01', 'MAN', 5, 'S', 'N', 'N')"));
        DialogScript cajas;
        for (int i = 0; i < 4; ++i) {
            cajas.answer(mrOk);
        }
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
        ASSERT_FALSE(cajas.shown().empty());
        EXPECT_EQ(cajas.shown().back().mensaje,
                  QStringLiteral("No se agregaron todos los puestos seleccionados"));
    });
    porCurso.agregarPuestos()->click();
    EXPECT_EQ(lista.pendingAnswers(), 0);
    // Every active position now holds the course once: the two it had, MAN from the other user and
    // the rest from the list.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM ENTRENA E JOIN PUESTO P ON P.PU_CODIGO = E.PU_CODIGO "
                                  "WHERE E.CU_CODIGO = 'SEG01' AND P.PU_ACTIVO = 'S'"))
            .toInt(),
        puestos);
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT EN_DIAS FROM ENTRENA WHERE CU_CODIGO = 'SEG01' AND PU_CODIGO = 'MAN'")),
              QStringLiteral("5"));
    EXPECT_GT(enServidor(QStringLiteral("SELECT COUNT(*) FROM ENTRENA WHERE CU_CODIGO = 'SEG01'")).toInt(),
              antes);
    EXPECT_EQ(catalogos->cdsMatrizCurso().changeCount(), 0);
    EXPECT_EQ(catalogos->cdsMatrizCurso().recordCount(),
              enServidor(QStringLiteral("SELECT COUNT(*) FROM ENTRENA WHERE CU_CODIGO = 'SEG01'")).toInt());
}

// The certification's view opens the same list for its certification: clearing "Mostrar sólo
// activos" lists the inactive positions too and ticking it again leaves them out; "Apagar Todos"
// unticks every row; OK appends only the ticked positions the certification lacks, with 0 days and
// not optional, and leaves the one it already had as it was.
TEST_F(MatricesCapacitacionTest, listaDePuestosDeUnaCertificacion)
{
    sqlExec(demo(), QStringLiteral("UPDATE PUESTO SET PU_ACTIVO = 'N' WHERE PU_CODIGO = 'CHO'"));
    VelaLookupDataSet &certificaciones = catalogos->cdsCertificaciones();
    certificaciones.conectar();
    ASSERT_TRUE(certificaciones.locate(QStringLiteral("CI_CODIGO"), OleVariant(QStringLiteral("MONT"))));
    PantallaMatriz &porCertificacion = abre("MatrizPuestosCertificacion");
    ASSERT_EQ(porCertificacion.llave()->llave(), QStringLiteral("MONT"));
    ASSERT_NE(porCertificacion.agregarPuestos(), nullptr);
    const int todos = enServidor(QStringLiteral("SELECT COUNT(*) FROM PUESTO")).toInt();
    const int activos =
        enServidor(QStringLiteral("SELECT COUNT(*) FROM PUESTO WHERE PU_ACTIVO = 'S'")).toInt();
    ASSERT_LT(activos, todos);
    const auto fila = [](ListaPuestos &d, const char *codigo) {
        for (int i = 0; i < d.modelo()->rowCount(); ++i) {
            if (d.modelo()->index(i).data(ModeloListaPuestos::kCodigoRole).toString() ==
                QLatin1String(codigo)) {
                return i;
            }
        }
        return -1;
    };
    ModalScript lista;
    lista.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<ListaPuestos &>(forma);
        ASSERT_EQ(d.modelo()->rowCount(), activos);
        EXPECT_EQ(fila(d, "CHO"), -1);
        d.soloActivos()->setChecked(false);
        ASSERT_EQ(d.modelo()->rowCount(), todos);
        EXPECT_EQ(d.modelo()->index(fila(d, "CHO")).data().toString(),
                  QStringLiteral("CHO=Chofer repartidor"));
        d.soloActivos()->setChecked(true);
        EXPECT_EQ(d.modelo()->rowCount(), activos);
        d.prenderTodos()->click();
        EXPECT_EQ(d.modelo()->codigosMarcados().size(), activos);
        d.apagarTodos()->click();
        EXPECT_TRUE(d.modelo()->codigosMarcados().isEmpty());
        for (const char *codigo : {"ALM", "OPE"}) {
            ASSERT_GE(fila(d, codigo), 0) << codigo;
            d.modelo()->setData(d.modelo()->index(fila(d, codigo)), Qt::Checked, Qt::CheckStateRole);
        }
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
    });
    porCertificacion.agregarPuestos()->click();
    EXPECT_EQ(lista.pendingAnswers(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT GROUP_CONCAT(PU_CODIGO || ':' || PC_DIAS || ':' || PC_OPCIONA, "
                                  "',') FROM (SELECT * FROM CERT_PTO WHERE CI_CODIGO = 'MONT' ORDER BY "
                                  "PU_CODIGO)")),
        QStringLiteral("ALM:30:N,OPE:0:N"));
    EXPECT_EQ(catalogos->cdsMatrizCertificPuesto().changeCount(), 0);
}

} // namespace cardo
