// The payroll receipts validation wizard of a large company, in two parts.
//
// Its last pages: the receipts page on 10 000 receipts (11 report columns, the number, name, RFC
// and perceptions shown), then the last page on the service's answer of 20 000 rows in all (8 000
// errors, 10 000 warnings, 2 000 notices, with descriptions and details of every length), each grid
// bound, counted (the "A validar:" figure, the tab captions), its columns fitted, the page shown
// and painted; the receipts are already loaded and the answer already read (the report runs and the
// answer's parse are measured by benches of their own). The floor does the same steps the plainest
// way in the same run: a bare QTableView on a minimal QAbstractTableModel of the same rows' display
// texts for each grid, at the wizard's size, the same columns, the counts into the same captions,
// the columns set to the widths of a best fit, shown and painted. The widths are given, not
// measured: Qt's own measure of the same row sample (the header's default precision, as the grids
// use), which gives the same widths, takes many times the wizard's whole work (it was 19 times it),
// so a floor that measures so would flatter the wizard; Qt's measure runs once, before the timing,
// and the floor is if anything low. Goal: at most 1.5 times the floor; budget: the last page
// shown in under 1 s on 2 cores.
//
// The wait: with the wizard sending a package that the stand-in stamping service holds, a key
// press (Ctrl+Tab on the result tabs) posted to the wizard is handled, and "Cancelar" (its
// question answered Yes) ends the run. The reference is the same request held by the same service
// through a bare request manager: the same key press posted to a bare tab widget of three bare
// table views on a bare window, and the manager's cancel and stop until it gives the request back.
// Budgets on 2 cores: the key press handled in under 100 ms, the wait ended in under 1 s (its
// slowest too). The first press onto a tab shows that tab's grid for the first time; the third,
// back onto the first tab, is held to the bare window's (goal at most 1.5), as is the cancel.
#include "appserver/timbrado/servicio_timbrado.h"
#include "bench/bench_ratio_reporter.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/respuesta_timbrado.h"
#include "timbrado/widgets/wizard_timbrado.h"
#include "ui/data/vela_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace cardo;

constexpr int kWtbRecibos = 10000;
constexpr int kWtbErrores = 8000;
constexpr int kWtbAdvertencias = 10000;
constexpr int kWtbAvisos = 2000;
// The receipts of the wait's run: one package.
constexpr int kWtbRecibosEspera = 40;

const char *const kWtbNombres[] = {"Hernández Ávila, José Ángel", "Martínez Núñez, María José",
                                   "Ordóñez Peña, Sofía",         "Gómez Farías, Íñigo",
                                   "Peñaloza Ruiz, Luis",         "De la Garza Villarreal, Ana Lucía"};
const char *const kWtbDescripciones[] = {
    "El RFC del receptor no se encuentra en la lista de contribuyentes inscritos",
    "La CURP no corresponde al RFC",
    "El número de seguridad social no es válido",
    "La fecha de inicio de la relación laboral es posterior a la fecha final de pago",
    "Falta el registro patronal",
    "El total de percepciones no coincide con la suma de los conceptos gravados y exentos"};
const char *const kWtbDetalles[] = {"RFC",
                                    "CURP",
                                    "NSS",
                                    "FechaInicioRelLaboral",
                                    "RegistroPatronal",
                                    "TotalPercepciones: la diferencia es mayor a un peso"};

// The data sets the wizard reads: the legal entity and its account, the period to stamp of that
// entity and the receipts; each built into a data set and given as its packet.
QByteArray wtbPaquete(const std::vector<FieldDef> &campos, int renglones,
                      const std::function<void(ClientDataSet &, int)> &llena)
{
    ClientDataSet ds;
    for (const FieldDef &f : campos) {
        ds.addFieldDef(f);
    }
    ds.createDataSet();
    for (int r = 0; r < renglones; ++r) {
        ds.append();
        llena(ds, r);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

FieldDef wtbTexto(const char *nombre, int tamano = 60)
{
    return {.name = QString::fromLatin1(nombre), .type = FieldType::String, .size = tamano};
}
FieldDef wtbEntero(const char *nombre)
{
    return {.name = QString::fromLatin1(nombre), .type = FieldType::Integer};
}

const QByteArray &wtbRazones()
{
    static const QByteArray p = wtbPaquete(
        {wtbTexto("RS_CODIGO", 6), wtbTexto("RS_NOMBRE"), wtbEntero("RS_CONTID"), wtbTexto("CT_CODIGO", 6)},
        1, [](ClientDataSet &ds, int) {
            ds.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral("BAJIO"));
            ds.field(QStringLiteral("RS_NOMBRE"))
                .setAsString(QStringLiteral("Industrias del Bajío, S.A. de C.V."));
            ds.field(QStringLiteral("RS_CONTID")).setAsInteger(25);
            ds.field(QStringLiteral("CT_CODIGO")).setAsString(QStringLiteral("CTA1"));
        });
    return p;
}

const QByteArray &wtbCuentas()
{
    static const QByteArray p =
        wtbPaquete({wtbTexto("CT_CODIGO", 6), wtbEntero("CT_ID"), wtbTexto("CT_PASSWRD")}, 1,
                   [](ClientDataSet &ds, int) {
                       ds.field(QStringLiteral("CT_CODIGO")).setAsString(QStringLiteral("CTA1"));
                       ds.field(QStringLiteral("CT_ID")).setAsInteger(1001);
                       ds.field(QStringLiteral("CT_PASSWRD")).setAsString(QString());
                   });
    return p;
}

void wtbPeriodos(VelaClientDataSet &periodos, int recibos)
{
    periodos.setData(wtbPaquete(
        {wtbEntero("Year"),
         wtbEntero("Tipo"),
         wtbEntero("Numero"),
         wtbEntero("Frecuencia"),
         {.name = QStringLiteral("Pago"), .type = FieldType::Date},
         wtbTexto("RS_CODIGO", 6),
         wtbTexto("RS_NOMBRE"),
         wtbEntero("PE_NUM_EMP"),
         wtbEntero("TIMBRADOS"),
         wtbEntero("PORTIMBRAR")},
        1, [recibos](ClientDataSet &ds, int) {
            ds.field(QStringLiteral("Year")).setAsInteger(2026);
            ds.field(QStringLiteral("Tipo")).setAsInteger(1);
            ds.field(QStringLiteral("Numero")).setAsInteger(50);
            ds.field(QStringLiteral("Frecuencia")).setAsInteger(1);
            ds.field(QStringLiteral("Pago")).setAsDateTime(DateTime::fromQDate(QDate(2026, 12, 18)));
            ds.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral("BAJIO"));
            ds.field(QStringLiteral("RS_NOMBRE"))
                .setAsString(QStringLiteral("Industrias del Bajío, S.A. de C.V."));
            ds.field(QStringLiteral("PE_NUM_EMP")).setAsInteger(recibos);
            ds.field(QStringLiteral("TIMBRADOS")).setAsInteger(0);
            ds.field(QStringLiteral("PORTIMBRAR")).setAsInteger(recibos);
        }));
}

// The receipts report's rows: its 11 columns under the report's labels.
QByteArray wtbRecibosDe(int recibos)
{
    const std::pair<const char *, FieldType> columnas[] = {
        {"NUMERO", FieldType::Integer}, {"NOMBRE", FieldType::String}, {"RFC", FieldType::String},
        {"CURP", FieldType::String},    {"IMSS", FieldType::String},   {"PATRON", FieldType::String},
        {"DIAS", FieldType::Float},     {"TOTPER", FieldType::Float},  {"TOTDED", FieldType::Float},
        {"NETO", FieldType::Float},     {"PAGO", FieldType::Date}};
    std::vector<FieldDef> campos;
    for (int i = 0; i < 11; ++i) {
        campos.push_back({.name = QStringLiteral("C%1").arg(i),
                          .type = columnas[i].second,
                          .size = columnas[i].second == FieldType::String ? 60 : 0});
    }
    const DateTime pago = DateTime::fromQDate(QDate(2026, 12, 18));
    return wtbPaquete(campos, recibos, [pago](ClientDataSet &d, int r) {
        const int n = r + 1;
        d.fieldAt(0).setAsInteger(n);
        d.fieldAt(1).setAsString(QString::fromUtf8(kWtbNombres[n % 6]) + QStringLiteral(" %1").arg(n % 97));
        d.fieldAt(2).setAsString(QStringLiteral("PEMJ850101%1").arg(n % 1000, 3, 10, QLatin1Char('0')));
        d.fieldAt(3).setAsString(QStringLiteral("PEMJ850101HDFRRS%1").arg(n % 100, 2, 10, QLatin1Char('0')));
        d.fieldAt(4).setAsString(QStringLiteral("1234567%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
        d.fieldAt(5).setAsString(QStringLiteral("Y5412345104"));
        d.fieldAt(6).setAsFloat(7);
        d.fieldAt(7).setAsFloat(double(n % 977) * 13.37 + 1500);
        d.fieldAt(8).setAsFloat(double(n % 311) * 3.21);
        d.fieldAt(9).setAsFloat(double(n % 977) * 13.37 + 1500 - double(n % 311) * 3.21);
        d.fieldAt(10).setAsDateTime(pago);
    });
}

void wtbEtiquetas(ClientDataSet &recibos);

void wtbRecibos(VelaClientDataSet &recibos, int cuantos)
{
    static const QByteArray grande = wtbRecibosDe(kWtbRecibos);
    static const QByteArray chico = wtbRecibosDe(kWtbRecibosEspera);
    recibos.setData(cuantos == kWtbRecibos ? grande : chico);
    wtbEtiquetas(recibos);
}

// The report's labels, as a load of the receipts gives them (the grid shows its captions in their
// place).
void wtbEtiquetas(ClientDataSet &recibos)
{
    const char *const etiquetas[] = {
        "Numero", "Nombre", "RFC",    "CURP", "Seguro Social", "Registro Patronal",
        "Dias",   "TotPer", "TotDed", "Neto", "Fecha de Pago"};
    for (int i = 0; i < 11; ++i) {
        recibos.fieldAt(i).setDisplayLabel(QString::fromLatin1(etiquetas[i]));
    }
}

// The service's answer to the whole run.
const QString &wtbRespuesta()
{
    static const QString xml = [] {
        // The errors (one per receipt) or the warnings (repeating receipts), ids from primerId.
        const auto renglones = [](const char *elemento, int cuantos, int primerId, int texto) {
            QString r;
            for (int i = 0; i < cuantos; ++i) {
                r += QStringLiteral("<%1 Orden=\"%2\" ErrorID=\"%3\" NominaNumero=\"%4\" Descripcion=\"%5\" "
                                    "Detalle=\"%6\"/>")
                         .arg(QLatin1String(elemento))
                         .arg(i + 1)
                         .arg(primerId + i % 6)
                         .arg(1 + i % kWtbRecibos)
                         .arg(QString::fromUtf8(kWtbDescripciones[(i + texto) % 6]),
                              QString::fromUtf8(kWtbDetalles[(i + texto) % 6]));
            }
            return r;
        };
        const QString e = renglones("ERROR", kWtbErrores, 300, 0);
        const QString a = renglones("ADVERTENCIA", kWtbAdvertencias, 20, 3);
        QString v;
        for (int i = 0; i < kWtbAvisos; ++i) {
            v +=
                QStringLiteral("<AVISO TipoAvisoID=\"2\" AviCteID=\"%1\" TipoAvisoClase=\"Informativo\" "
                               "AvisoResumen=\"Aviso %1: %2\" AvisoDetalle=\"%3\"/>")
                    .arg(i + 1)
                    .arg(QString::fromUtf8(kWtbDescripciones[i % 6]), QString::fromUtf8(kWtbDetalles[i % 6]));
        }
        return QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"1\" TX_STATUS=\"1\" "
                              "Errores=\"false\"/><SALIDA><FACTURAS Conteo=\"0\"/><ERRORES>%1</ERRORES>"
                              "<ADVERTENCIAS>%2</ADVERTENCIAS><AVISOS>%3</AVISOS><SALDO_ACTUAL>900"
                              "</SALDO_ACTUAL></SALIDA></RESPUESTA>")
            .arg(e, a, v);
    }();
    return xml;
}

// The stamping module over the bench's data sets, with no application server: the legal entity,
// its account and the period come from their packets, the answer from the service's reply.
struct WtbModulo
{
    QTemporaryDir dir;
    std::unique_ptr<VelaClientRegistry> registro;
    std::unique_ptr<DmTimbrado> dm;
    ContextoWizardTimbrado contexto;

    WtbModulo(const QString &servicio, int recibos)
    {
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = dir.path() + QStringLiteral("/cliente.ini");
        registro = std::make_unique<VelaClientRegistry>(opciones);
        registro->setTimbradoUrl(servicio);
        registro->setTimbradoPaqueteSize(100);
        ContextoTimbrado c;
        c.registro = [this] { return registro.get(); };
        c.usuario = [] {
            return UsuarioEncabezado{.usuario = 1, .nombre = QStringLiteral("Demo"), .clienteSistema = 4127};
        };
        dm = std::make_unique<DmTimbrado>(std::move(c));
        dm->cdsRSocial().alAdquirirDatos = [](VelaClientDataSet &ds) { ds.setData(wtbRazones()); };
        dm->cdsCuentasQuorix().alAdquirirDatos = [](VelaClientDataSet &ds) { ds.setData(wtbCuentas()); };
        wtbPeriodos(dm->dataSet(QStringLiteral("cdsPeriodosTimbrar")), recibos);
        wtbRecibos(dm->dataSet(QStringLiteral("cdsRecibosTimbrar")), recibos);
        contexto.timbrado = dm.get();
        contexto.periodo = [] {
            DatosPeriodo p;
            p.year = 2026;
            p.tipo = 1;
            p.numero = 50;
            p.inicio = DateTime::fromQDate(QDate(2026, 12, 7));
            p.fin = DateTime::fromQDate(QDate(2026, 12, 13));
            p.pago = DateTime::fromQDate(QDate(2026, 12, 18));
            return p;
        };
    }
};

WtbModulo &wtbPaginas()
{
    static WtbModulo m(QString(), kWtbRecibos);
    static const bool leida = [] {
        m.dm->respuestaQuorix = leeRespuestaTimbrado(wtbRespuesta(), false);
        m.dm->huboRespuestaQuorix = true;
        return true;
    }();
    (void)leida;
    return m;
}

int g_wtbRecibosMostrados = 0;
QString g_wtbPestanas;
QString g_wtbPestanasPiso;
QString g_wtbAnchos;
QString g_wtbAnchosPiso;

// The shown columns' widths of each view by their titles, in the titles' order.
QString wtbAnchos(std::initializer_list<const QTableView *> vistas)
{
    QStringList todas;
    for (const QTableView *v : vistas) {
        QStringList anchos;
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            if (!v->isColumnHidden(c)) {
                anchos << v->model()->headerData(c, Qt::Horizontal).toString() + u'=' +
                              QString::number(v->columnWidth(c));
            }
        }
        anchos.sort();
        todas << anchos.join(u' ');
    }
    return todas.join(QStringLiteral("; "));
}

// The receipts page shown on the receipts, then the last page on the answer.
void wtbUltimaPagina(benchmark::State &state)
{
    WtbModulo &m = wtbPaginas();
    for (auto _ : state) {
        state.PauseTiming();
        wtbEtiquetas(m.dm->dataSet(QStringLiteral("cdsRecibosTimbrar")));
        auto w = std::make_unique<WizardValidarTimbradoThreadHerenciaForm>(m.contexto);
        w->show();
        w->repaint();
        state.ResumeTiming();
        w->muestraRecibos();
        w->paginas()->setCurrentIndex(WizardTimbradoThreadForm::pgRecibos);
        w->repaint();
        w->muestraRespuesta(true);
        w->siguiente()->click();
        w->repaint();
        state.PauseTiming();
        g_wtbRecibosMostrados = w->paginas()->currentIndex() == WizardTimbradoThreadForm::pgTimbrado
                                    ? w->gridRecibos()->model()->rowCount()
                                    : -1;
        g_wtbPestanas.clear();
        for (int i = 0; i < 3; ++i) {
            g_wtbPestanas += w->pestanas()->tabText(i) + u' ';
        }
        g_wtbAnchos = wtbAnchos({w->gridRecibos(), w->gridResultado(WizardTimbradoThreadForm::tabErrores),
                                 w->gridResultado(WizardTimbradoThreadForm::tabAdvertencias),
                                 w->gridResultado(WizardTimbradoThreadForm::tabAvisos)});
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(wtbUltimaPagina)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The display texts of a data set's columns, under their captions; nothing else.
class WtbModelo final : public QAbstractTableModel
{
public:
    WtbModelo(const ClientDataSet &ds, std::vector<std::pair<const Field *, QString>> columnas)
        : m_ds(ds)
        , m_columnas(std::move(columnas))
    {}
    int rowCount(const QModelIndex &padre = {}) const override
    {
        return padre.isValid() ? 0 : m_ds.recordCount();
    }
    int columnCount(const QModelIndex &padre = {}) const override
    {
        return padre.isValid() ? 0 : int(m_columnas.size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole) {
            return {};
        }
        return m_columnas[std::size_t(i.column())].first->displayText(i.row());
    }
    QVariant headerData(int seccion, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) {
            return QAbstractTableModel::headerData(seccion, o, role);
        }
        return m_columnas[std::size_t(seccion)].second;
    }

private:
    const ClientDataSet &m_ds;
    std::vector<std::pair<const Field *, QString>> m_columnas;
};

std::unique_ptr<WtbModelo> wtbModelo(const ClientDataSet &ds,
                                     const std::vector<std::pair<const char *, const char *>> &c)
{
    std::vector<std::pair<const Field *, QString>> columnas;
    for (const auto &[campo, titulo] : c) {
        columnas.emplace_back(ds.findField(QLatin1String(campo)), QString::fromUtf8(titulo));
    }
    return std::make_unique<WtbModelo>(ds, std::move(columnas));
}

// The same two pages from bare views at the wizard's size.
void wtbPiso(benchmark::State &state)
{
    WtbModulo &m = wtbPaginas();
    VelaClientDataSet &recibos = m.dm->dataSet(QStringLiteral("cdsRecibosTimbrar"));
    const Resultado &r = m.dm->respuestaQuorix.resultado;
    const ClientDataSet *respuesta[] = {r.erroresDS.get(), r.avisosAdvertencias.get(),
                                        r.avisosInformativoErrorDS.get()};
    const std::vector<std::pair<const char *, const char *>> columnas[] = {{{"NUMERO", "Empleado"},
                                                                            {"ERRORID", "Error ID"},
                                                                            {"DESCRIPCION", "Descripción"},
                                                                            {"DETALLE", "Detalle"}},
                                                                           {{"NUMERO", "Empleado"},
                                                                            {"ERRORID", "Advertencia ID"},
                                                                            {"DESCRIPCION", "Descripción"},
                                                                            {"DETALLE", "Detalle"}},
                                                                           {{"AVICTEID", "Aviso ID"},
                                                                            {"TIPOAVISOCLASE", "Tipo Aviso"},
                                                                            {"AVISORESUMEN", "Descripción"},
                                                                            {"AVISODETALLE", "Detalle"}}};
    const char *const captions[] = {"Errores (%1)", "Advertencias (%1)", "Avisos (%1)"};
    // The widths of a best fit of each view's columns, by Qt's own measure, once.
    std::vector<std::vector<int>> anchos;
    {
        QTableView vista;
        vista.resize(760, 560);
        const auto mide = [&](std::unique_ptr<WtbModelo> modelo) {
            vista.setModel(modelo.get());
            vista.resizeColumnsToContents();
            std::vector<int> a;
            for (int c = 0; c < modelo->columnCount(); ++c) {
                a.push_back(vista.columnWidth(c));
            }
            vista.setModel(nullptr);
            anchos.push_back(std::move(a));
        };
        mide(wtbModelo(recibos,
                       {{"C0", "Empleado"}, {"C1", "Nombre"}, {"C2", "RFC"}, {"C7", "Percepciones"}}));
        for (int i = 0; i < 3; ++i) {
            mide(wtbModelo(*respuesta[i], columnas[i]));
        }
    }
    const auto ajusta = [&anchos](QTableView &vista, std::size_t cual) {
        for (int c = 0; c < int(anchos[cual].size()); ++c) {
            vista.setColumnWidth(c, anchos[cual][std::size_t(c)]);
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        QStackedWidget pila;
        auto *vistaRecibos = new QTableView(&pila);
        QLabel aValidar;
        pila.addWidget(vistaRecibos);
        auto *pestanas = new QTabWidget(&pila);
        QTableView *vistas[3];
        for (QTableView *&v : vistas) {
            v = new QTableView(pestanas);
            pestanas->addTab(v, QString());
        }
        pila.addWidget(pestanas);
        pila.resize(760, 560);
        pila.show();
        pila.repaint();
        state.ResumeTiming();
        const auto modeloRecibos =
            wtbModelo(recibos, {{"C0", "Empleado"}, {"C1", "Nombre"}, {"C2", "RFC"}, {"C7", "Percepciones"}});
        vistaRecibos->setModel(modeloRecibos.get());
        ajusta(*vistaRecibos, 0);
        aValidar.setText(QString::number(modeloRecibos->rowCount()));
        pila.setCurrentIndex(0);
        pila.repaint();
        std::unique_ptr<WtbModelo> modelos[3];
        for (int i = 0; i < 3; ++i) {
            modelos[i] = wtbModelo(*respuesta[i], columnas[i]);
            vistas[i]->setModel(modelos[i].get());
            pestanas->setTabText(i, QString::fromLatin1(captions[i]).arg(modelos[i]->rowCount()));
            ajusta(*vistas[i], std::size_t(i) + 1);
        }
        pestanas->setCurrentIndex(0);
        pila.setCurrentIndex(1);
        pila.repaint();
        state.PauseTiming();
        g_wtbAnchosPiso = wtbAnchos({vistaRecibos, vistas[0], vistas[1], vistas[2]});
        g_wtbPestanasPiso.clear();
        for (int i = 0; i < 3; ++i) {
            g_wtbPestanasPiso += pestanas->tabText(i) + u' ';
            vistas[i]->setModel(nullptr);
        }
        vistaRecibos->setModel(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(wtbPiso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs this thread's events until listo says so.
template <class Listo> void wtbHasta(Listo listo)
{
    while (!listo()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::yield();
    }
}

ServicioTimbrado &wtbServicio()
{
    static ServicioTimbrado servicio;
    return servicio;
}

// The wizard on its last page, sending its one package, which the stand-in holds.
struct WtbEnvioRetenido
{
    WtbModulo modulo{wtbServicio().origen(), kWtbRecibosEspera};
    std::unique_ptr<WizardValidarTimbradoThreadHerenciaForm> w;
    bool listo = false;

    WtbEnvioRetenido()
    {
        w = std::make_unique<WizardValidarTimbradoThreadHerenciaForm>(modulo.contexto);
        w->show();
        w->muestraRecibos();
        w->paginas()->setCurrentIndex(WizardTimbradoThreadForm::pgRecibos);
        w->siguiente()->click();
        if (w->paginas()->currentIndex() != WizardTimbradoThreadForm::pgTimbrado) {
            return;
        }
        wtbServicio().retiene();
        const int antes = wtbServicio().retenidas();
        w->aplicar()->click();
        if (!w->enviando()) {
            return;
        }
        wtbHasta([antes] { return wtbServicio().retenidas() > antes; });
        listo = true;
    }
    // Cancel with its question answered Yes, until the run ends.
    void cancela()
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        QEventLoop fin;
        QObject::connect(w.get(), &WizardTimbradoThreadForm::envioTerminado, &fin, &QEventLoop::quit);
        w->cancelar()->click();
        if (w->enviando()) {
            fin.exec();
        }
    }
    ~WtbEnvioRetenido()
    {
        if (w->enviando()) {
            cancela();
        }
        w.reset();
        wtbServicio().libera();
    }
};

// The bare request manager sending the same kind of package, which the stand-in holds.
struct WtbPeticionRetenida
{
    WtbModulo modulo{wtbServicio().origen(), kWtbRecibosEspera};
    ManejadorPeticiones manejador{nullptr, OpcionesPeticiones::de(*modulo.registro)};
    std::shared_ptr<PeticionWS> peticion = std::make_shared<PeticionWS>();
    bool terminada = false;

    WtbPeticionRetenida()
    {
        QObject::connect(&manejador, &ManejadorPeticiones::peticionTerminada, &manejador,
                         [this](quintptr) { terminada = true; });
        wtbServicio().retiene();
        const int antes = wtbServicio().retenidas();
        peticion->tipoPeticion = TipoPeticionWS::peticionTimbrado;
        peticion->sPeticion = QStringLiteral("<NOMINAS/>");
        peticion->sURL = obtieneURLServicioTimbrado(*modulo.registro);
        peticion->lTimeoutsPaquete = true;
        peticion->lProceso = true;
        manejador.agregarPeticionWS(peticion);
        wtbHasta([antes] { return wtbServicio().retenidas() > antes; });
    }
    void cancela()
    {
        QEventLoop fin;
        QObject::connect(&manejador, &ManejadorPeticiones::peticionTerminada, &fin, &QEventLoop::quit);
        manejador.cancela(*peticion);
        manejador.stop();
        if (!terminada) {
            fin.exec();
        }
    }
    ~WtbPeticionRetenida()
    {
        if (!terminada) {
            cancela();
        }
        wtbServicio().libera();
    }
};

// Ctrl+Tab posted to the tab widget, until it shows the next tab.
double wtbTecla(QTabWidget &pestanas)
{
    QEventLoop fin;
    const QMetaObject::Connection c =
        QObject::connect(&pestanas, &QTabWidget::currentChanged, &fin, &QEventLoop::quit);
    pestanas.setFocus();
    // What the window still had to do (its first paint, a status text) is done first.
    QCoreApplication::processEvents();
    QElapsedTimer reloj;
    reloj.start();
    QCoreApplication::postEvent(&pestanas, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));
    fin.exec();
    const double s = double(reloj.nsecsElapsed()) / 1e9;
    QObject::disconnect(c);
    return s;
}

bool g_wtbEsperaFallo = false;
// The fastest press onto a tab already shown once (the third press goes back to the first tab),
// of the wizard and of the bare window.
double g_wtbTeclaVista = 1e9;
double g_wtbTeclaVistaDesnuda = 1e9;
// The slowest cancel of all: the transfer notices it between two of its own checks.
double g_wtbCancelaPeor = 0;
double g_wtbCancelaPeorDesnuda = 0;

// The first press onto a tab never shown, as the benchmark's time; two more presses, the last onto
// the first tab again, kept in vista.
double wtbTresTeclas(QTabWidget &pestanas, double &vista)
{
    const double primera = wtbTecla(pestanas);
    wtbTecla(pestanas);
    vista = std::min(vista, wtbTecla(pestanas));
    return primera;
}

// False, and the benchmark stopped, when the wizard did not get its package out.
bool wtbEnviado(benchmark::State &state, const WtbEnvioRetenido &envio)
{
    if (!envio.listo) {
        g_wtbEsperaFallo = true;
        state.SkipWithError("the wizard did not send its package");
    }
    return envio.listo;
}

// The held run's cancel until it ends, in seconds, the slowest kept in peor.
template <class Retenido> double wtbCancela(Retenido &retenido, double &peor)
{
    QElapsedTimer reloj;
    reloj.start();
    retenido.cancela();
    const double s = double(reloj.nsecsElapsed()) / 1e9;
    peor = std::max(peor, s);
    return s;
}

void wtbTeclaWizard(benchmark::State &state)
{
    for (auto _ : state) {
        WtbEnvioRetenido envio;
        if (!wtbEnviado(state, envio)) {
            return;
        }
        state.SetIterationTime(wtbTresTeclas(*envio.w->pestanas(), g_wtbTeclaVista));
    }
}
BENCHMARK(wtbTeclaWizard)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(10);

void wtbTeclaDesnuda(benchmark::State &state)
{
    for (auto _ : state) {
        WtbPeticionRetenida retenida;
        QWidget ventana;
        auto *pestanas = new QTabWidget(&ventana);
        for (int i = 0; i < 3; ++i) {
            pestanas->addTab(new QTableView, QString::number(i));
        }
        (new QVBoxLayout(&ventana))->addWidget(pestanas);
        ventana.resize(760, 560);
        ventana.show();
        state.SetIterationTime(wtbTresTeclas(*pestanas, g_wtbTeclaVistaDesnuda));
    }
}
BENCHMARK(wtbTeclaDesnuda)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(10);

void wtbCancelaWizard(benchmark::State &state)
{
    for (auto _ : state) {
        WtbEnvioRetenido envio;
        if (!wtbEnviado(state, envio)) {
            return;
        }
        state.SetIterationTime(wtbCancela(envio, g_wtbCancelaPeor));
        if (envio.w->enviando() || envio.w->isVisible()) {
            g_wtbEsperaFallo = true;
        }
    }
}
BENCHMARK(wtbCancelaWizard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void wtbCancelaDesnuda(benchmark::State &state)
{
    for (auto _ : state) {
        WtbPeticionRetenida retenida;
        state.SetIterationTime(wtbCancela(retenida, g_wtbCancelaPeorDesnuda));
    }
}
BENCHMARK(wtbCancelaDesnuda)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The offscreen platform's note on every window shown says nothing about the work.
    static const QtMessageHandler previo =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
            if (!texto.contains(QLatin1String("propagateSizeHints"))) {
                previo(tipo, contexto, texto);
            }
        });
    QApplication app(argc, argv);
    benchInicializaIntercalado(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const double pagina = benchTiempo(reporter, "wtbUltimaPagina/iterations:3/real_time");
    const double piso = benchTiempo(reporter, "wtbPiso/iterations:3/real_time");
    if (pagina > 0) {
        if (g_wtbRecibosMostrados != kWtbRecibos || g_wtbPestanas != g_wtbPestanasPiso) {
            std::printf("the wizard showed %d receipts and the tabs \"%s\", the floor \"%s\"\n",
                        g_wtbRecibosMostrados, qPrintable(g_wtbPestanas), qPrintable(g_wtbPestanasPiso));
            return 1;
        }
        if (g_wtbAnchos != g_wtbAnchosPiso) {
            std::printf("column widths differ from the floor's:\n  wizard %s\n  floor  %s\n",
                        qPrintable(g_wtbAnchos), qPrintable(g_wtbAnchosPiso));
        }
        benchRazon("receipts page (10 000) and last page (20 000 answer rows) shown / bare table views",
                   pagina, piso, "<= 1.5");
        std::printf("receipts page and last page shown: %.0f ms (budget 1000 ms on 2 cores); floor %.0f ms\n",
                    pagina * 1000, piso * 1000);
    }
    if (g_wtbEsperaFallo) {
        std::printf("the wizard's held run did not go as expected\n");
        return 1;
    }
    const double tecla = benchTiempo(reporter, "wtbTeclaWizard/iterations:10/manual_time");
    const double teclaDesnuda = benchTiempo(reporter, "wtbTeclaDesnuda/iterations:10/manual_time");
    const double cancela = benchTiempo(reporter, "wtbCancelaWizard/iterations:10/manual_time");
    const double cancelaDesnuda = benchTiempo(reporter, "wtbCancelaDesnuda/iterations:10/manual_time");
    if (tecla > 0) {
        std::printf(
            "key press handled while a package is held: %.3f ms (budget 100 ms); bare window %.3f ms\n",
            tecla * 1000, teclaDesnuda * 1000);
        benchRazon("key press while held / bare tab widget with the same held request", tecla, teclaDesnuda,
                   "information: the wizard's grid shown for the first time");
        std::printf("key press onto a tab shown before: %.3f ms; bare window %.3f ms\n",
                    g_wtbTeclaVista * 1000, g_wtbTeclaVistaDesnuda * 1000);
        benchRazon("key press onto a tab shown before, while held / the bare window's", g_wtbTeclaVista,
                   g_wtbTeclaVistaDesnuda, "<= 1.5");
    }
    if (cancela > 0) {
        std::printf(
            "Cancelar to the run's end while a package is held: %.2f ms (budget 1000 ms); bare manager "
            "cancel %.2f ms\n",
            cancela * 1000, cancelaDesnuda * 1000);
        std::printf("slowest Cancelar of the run: %.2f ms (budget 1000 ms); bare manager's %.2f ms\n",
                    g_wtbCancelaPeor * 1000, g_wtbCancelaPeorDesnuda * 1000);
        benchRazon("Cancelar while held / bare manager's cancel of the same held request", cancela,
                   cancelaDesnuda, "<= 1.5");
    }
    benchmark::Shutdown();
    return 0;
}
