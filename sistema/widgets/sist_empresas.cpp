#include "sistema/widgets/sist_empresas.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "settings/datos_sistema.h"
#include "sistema/dm_sistema.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/edita_tabla.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpresasCaption = "Empresas";
constexpr int kEmpresasAyuda = 80811;

} // namespace

ConfigPantallaTabla configPantallaEmpresas(DmSistema &dm)
{
    return {.dataSet = "cdsEmpresas",
            .caption = kEmpresasCaption,
            .ayuda = kEmpresasAyuda,
            .derecho = DmBaseSistema::kDerechoEmpresas,
            .columnas = {{"CM_CODIGO", "Código"},
                         {"CM_NOMBRE", "Nombre"},
                         {"CM_CTRL_RL", "Tipo"},
                         {"CM_DIGITO", "Dígito"},
                         {"CM_USACAFE", "Cafetería"},
                         {"CM_USACASE", "Caseta"},
                         {"CM_DATOS", "Base de Datos"}},
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsEmpresas(); },
            .busqueda = BusquedaTabla::Ninguna,
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

SistEditEmpresas::SistEditEmpresas(DmSistema &sistema, EligeConfidencialidad elige, QWidget *parent)
    : BaseEdicion(parent)
    , m_sistema(sistema)
{
    setObjectName(clase());
    setWindowTitle(QString::fromLatin1(kEmpresasCaption));
    setIndexDerechos(DmBaseSistema::kDerechoEmpresas);
    setContextoAyuda(this, kEmpresasAyuda);
    auto *vertical = new QVBoxLayout(areaEdicion());
    auto *forma = new QFormLayout;
    const auto edit = [this](const char *campo, int ancho) {
        auto *e = new VelaDBEdit(areaEdicion());
        e->setObjectName(QLatin1String(campo));
        if (ancho > 0) {
            e->setMaximumWidth(ancho);
        }
        return e;
    };
    m_codigo = edit("CM_CODIGO", 110);
    m_codigo->setValidator(creaValidadorMayusculas(m_codigo));
    m_codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    forma->addRow(QString::fromUtf8("&Código:"), m_codigo);
    m_nombre = edit("CM_NOMBRE", 0);
    forma->addRow(QString::fromUtf8("&Descripción:"), m_nombre);
    m_baseDatos = new VelaDBKeyLookup(areaEdicion());
    m_baseDatos->setObjectName(QStringLiteral("DB_CODIGO"));
    m_baseDatos->setWidthLlave(90);
    m_baseDatos->setEditarSoloActivos(false);
    forma->addRow(QStringLiteral("&Base de Datos:"), m_baseDatos);
    m_digito = edit("CM_DIGITO", 40);
    m_digito->installEventFilter(this);
    forma->addRow(QString::fromUtf8("Dígito en &Gafetes:"), m_digito);
    m_kiosco = new QComboBox(areaEdicion());
    m_kiosco->setObjectName(QStringLiteral("CM_KCLASIFI"));
    m_kiosco->setMinimumWidth(220);
    forma->addRow(QStringLiteral("Reportes en Kiosco:"), m_kiosco);
    m_cafeteria = new CheckTabla(QString(), areaEdicion());
    m_cafeteria->setObjectName(QStringLiteral("CM_USACAFE"));
    forma->addRow(QString::fromUtf8("&Usa Cafetería:"), m_cafeteria);
    m_caseta = new CheckTabla(QString(), areaEdicion());
    m_caseta->setObjectName(QStringLiteral("CM_USACASE"));
    forma->addRow(QStringLiteral("Usa Ca&seta:"), m_caseta);
    vertical->addLayout(forma);
    FuenteConfidencialidad fuente;
    fuente.valores = [this] { return lineasNiveles(); };
    fuente.selecciona = std::move(elige);
    fuente.campo = QStringLiteral("CM_NIVEL0");
    fuente.catalogo = false;
    fuente.todas = QStringLiteral("Sin Confidencialidad");
    m_confidencialidad = new SelectorConfidencialidad(QStringLiteral(" Conf&idencialidad: "),
                                                      std::move(fuente), areaEdicion());
    vertical->addWidget(m_confidencialidad, 1);
    setFirstControl(m_codigo);

    connect(m_kiosco, &QComboBox::currentIndexChanged, this, enSlot(this, [this] { kioscoCambio(); }));
    // Entering another row while browsing shows its kiosk classification.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        if (field == nullptr && !editando() && isVisible()) {
            muestraKiosco();
        }
    });
    resize(470, 470);
}

QStringList SistEditEmpresas::lineasNiveles()
{
    VelaLookupDataSet &niveles = m_sistema.datos().cdsNivel0();
    QStringList lineas;
    if (!niveles.isActive()) {
        return lineas;
    }
    for (niveles.first(); !niveles.eof(); niveles.next()) {
        lineas.append(niveles.field(QStringLiteral("TB_CODIGO")).asString() + u'=' +
                      niveles.field(QStringLiteral("TB_ELEMENT")).asString());
    }
    return lineas;
}

void SistEditEmpresas::conectaDatos()
{
    m_sistema.datos().cdsNivel0().conectar();
    m_sistema.cdsEmpresasLookUp().conectar();
    m_sistema.cdsSistBaseDatosLookUp().conectar();
    VelaLookupDataSet &empresas = m_sistema.cdsEmpresas();
    dataSource()->setDataSet(&empresas);
    for (VelaDBEdit *e : {m_codigo, m_nombre, m_digito}) {
        e->setDataSource(dataSource());
        e->setDataField(e->objectName());
    }
    m_baseDatos->setLookupDataset(&m_sistema.cdsSistBaseDatosLookUp());
    m_baseDatos->setDataSource(dataSource());
    m_baseDatos->setDataField(QStringLiteral("DB_CODIGO"));
    for (CheckTabla *c : {m_cafeteria, m_caseta}) {
        c->setDataSource(dataSource());
        c->setDataField(c->objectName());
    }
    m_confidencialidad->setDataSource(dataSource());
}

void SistEditEmpresas::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    llenaKiosco();
    m_confidencialidad->cargaValoresConfidencialidad();
    if (insertando()) {
        m_confidencialidad->muestraListaConfidencialidad(QString());
    } else {
        m_confidencialidad->refrescaConfidencialidad();
    }
}

void SistEditEmpresas::llenaKiosco()
{
    const QScopedValueRollback<bool> guarda(m_llenando, true);
    m_kiosco->clear();
    VelaLookupDataSet &empresas = m_sistema.cdsEmpresas();
    if (!empresas.isActive() || empresas.isEmpty()) {
        m_kiosco->addItem(QString::fromUtf8("Sin Restricción"), DmSistema::kSinRestriccion);
        m_kiosco->setEnabled(false);
        return;
    }
    m_kiosco->setEnabled(true);
    std::vector<DmSistema::ClasificacionReporte> lista;
    m_sistema.getListaClasifiEmpresa(lista);
    for (const DmSistema::ClasificacionReporte &c : lista) {
        m_kiosco->addItem(c.nombre, c.codigo);
    }
    muestraKiosco();
}

void SistEditEmpresas::muestraKiosco()
{
    const Field *f = m_sistema.cdsEmpresas().findField(QStringLiteral("CM_KCLASIFI"));
    if (f == nullptr || m_kiosco->count() == 0) {
        return;
    }
    const int valor = f->isNull() || f->asInteger() == -1 ? DmSistema::kSinRestriccion : f->asInteger();
    const QScopedValueRollback<bool> guarda(m_llenando, true);
    m_kiosco->setCurrentIndex(std::max(0, m_kiosco->findData(valor)));
}

void SistEditEmpresas::kioscoCambio()
{
    VelaLookupDataSet &empresas = m_sistema.cdsEmpresas();
    if (m_llenando || !empresas.isActive() || empresas.isEditing()) {
        return;
    }
    empresas.edit();
}

void SistEditEmpresas::agregar()
{
    BaseEdicion::agregar();
    m_confidencialidad->muestraListaConfidencialidad(QString());
}

void SistEditEmpresas::escribirCambios()
{
    VelaLookupDataSet &empresas = m_sistema.cdsEmpresas();
    if (m_kiosco->isVisible() && empresas.isEditing()) {
        const int valor =
            m_kiosco->count() >= 2 ? m_kiosco->currentData().toInt() : DmSistema::kSinRestriccion;
        empresas.field(QStringLiteral("CM_KCLASIFI"))
            .setAsInteger(valor == DmSistema::kSinRestriccion ? -1 : valor);
    }
    BaseEdicion::escribirCambios();
}

// The badge digit takes a digit or a capital letter; a small letter is typed as its capital.
bool SistEditEmpresas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_digito && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto[0].isPrint()) {
            const QChar c = texto[0];
            if (c.isLower()) {
                QKeyEvent mayuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), c.toUpper());
                QCoreApplication::sendEvent(m_digito, &mayuscula);
                return true;
            }
            const bool valido = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
            if (!valido) {
                return true;
            }
        }
    }
    return BaseEdicion::eventFilter(watched, event);
}

} // namespace cardo
