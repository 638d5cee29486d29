#include "catalogos/widgets/edita_razon_social.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/widgets/dialogos_sello.h"
#include "foundation/field.h"
#include "foundation/sello_sat.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"
#include "ui/search/buscador.h"
#include "ui/tablas/enlaza_controles.h"

#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kRsCaption = QString::fromUtf8("Razón Social");
const QString kRsFaltanRutas = QString::fromUtf8("No están indicadas las dos rutas de los archivos.\r\nSe "
                                                 "requieren los dos archivos para poder generar el "
                                                 "Sello Digital en la Declaración");
const QString kRsFaltaClave = QString::fromUtf8(
    "Es necesario proporcionar la clave de la llave privada expedida por el SAT, para poder continuar");
const QString kRsErrorLlave = QString::fromUtf8("Error al cargar archivo de llave privada (*.key)");
const QString kRsErrorCertificado = QString::fromUtf8("Error al cargar archivo del certificado (*.cer)");
const QString kRsNoSeLee = QString::fromUtf8("No se pudo leer el archivo %1");
constexpr int kRsAyuda = 349000;

std::optional<QByteArray> rsLeeArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return f.readAll();
}

} // namespace

EditaRazonSocial::EditaRazonSocial(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatRSocial"));
    setWindowTitle(kRsCaption);
    setIndexDerechos(descriptorCatalogo(Cds::RSocial).derecho);
    setProperty("helpCtx", kRsAyuda);

    auto *raiz = new QVBoxLayout(areaEdicion());
    auto *cabeza = new QFormLayout();
    const auto texto = [this](QFormLayout *forma, QWidget *padre, const char *campo, const char *etiqueta) {
        auto *edit = new VelaDBEdit(padre);
        edit->setObjectName(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(etiqueta), edit);
        m_controles.push_back(edit);
        return edit;
    };
    VelaDBEdit *codigo = texto(cabeza, areaEdicion(), "RS_CODIGO", "Código:");
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setMaximumWidth(90);
    texto(cabeza, areaEdicion(), "RS_NOMBRE", "Razón Social:");
    raiz->addLayout(cabeza);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas, 1);

    auto *identificacion = new QWidget(m_paginas);
    auto *id = new QGridLayout(identificacion);
    auto *izquierda = new QFormLayout();
    auto *derecha = new QFormLayout();
    id->addLayout(izquierda, 0, 0);
    id->addLayout(derecha, 0, 1);
    // Both columns share the width: the tax numbers on the right must show whole.
    id->setColumnStretch(0, 1);
    id->setColumnStretch(1, 1);
    for (const auto &[campo, etiqueta] : {std::pair{"RS_CALLE", "Calle:"},
                                          {"RS_NUMEXT", "# Exterior:"},
                                          {"RS_NUMINT", "# Interior:"},
                                          {"RS_COLONIA", "Colonia:"},
                                          {"RS_CIUDAD", "Ciudad:"}}) {
        texto(izquierda, identificacion, campo, etiqueta);
    }
    m_entidad = new VelaDBKeyLookup(identificacion);
    m_entidad->setObjectName(QStringLiteral("RS_ENTIDAD"));
    m_entidad->setWidthLlave(50);
    izquierda->addRow(QStringLiteral("Estado:"), m_entidad);
    for (const auto &[campo, etiqueta] : {std::pair{"RS_CODPOST", "Código Postal:"},
                                          {"RS_TEL", "Teléfono:"},
                                          {"RS_FAX", "FAX:"},
                                          {"RS_EMAIL", "Correo electrónico:"},
                                          {"RS_WEB", "Página de internet:"}}) {
        texto(izquierda, identificacion, campo, etiqueta);
    }
    for (const auto &[campo, etiqueta] : {std::pair{"RS_RFC", "R.F.C.:"},
                                          {"RS_INFO", "# INFONAVIT:"},
                                          {"RS_GUIA", "# de &Guía IMSS:"},
                                          {"RS_CURP", "CURP:"}}) {
        texto(derecha, identificacion, campo, etiqueta);
    }
    auto *subsidio = new VelaDBNumero(identificacion);
    subsidio->setObjectName(QStringLiteral("RS_SUBSID"));
    derecha->addRow(QStringLiteral("% Subsidio Acreditable:"), subsidio);
    m_controles.push_back(subsidio);
    auto *representante = new QGroupBox(QStringLiteral(" Representante Legal "), identificacion);
    auto *rl = new QFormLayout(representante);
    texto(rl, representante, "RS_RLEGAL", "Nombre:");
    texto(rl, representante, "RS_RL_RFC", "R.F.C.:");
    texto(rl, representante, "RS_RL_CURP", "CURP:");
    derecha->addRow(representante);
    m_paginas->addTab(identificacion, QString::fromUtf8("Identificación"));

    auto *capacitacion = new QWidget(m_paginas);
    auto *cap = new QFormLayout(capacitacion);
    texto(cap, capacitacion, "RS_GIRO", "Giro de Empresa:");
    auto *stps = new QGroupBox(QString::fromUtf8("Secretaría del Trabajo y Previsión Social"), capacitacion);
    auto *st = new QFormLayout(stps);
    texto(st, stps, "RS_STPS", "# de Registro:");
    texto(st, stps, "RS_STPS_R1", "Representante de Empresa:");
    texto(st, stps, "RS_STPS_R2", "Representante de Empleado:");
    cap->addRow(stps);
    m_paginas->addTab(capacitacion, QString::fromUtf8("Capacitación"));

    auto *sello = new QWidget(m_paginas);
    auto *se = new QGridLayout(sello);
    m_sello = new CheckTabla(QString::fromUtf8("Generar Sello Digital en la Declaración Anual"), sello);
    m_sello->setObjectName(QStringLiteral("RS_SELLO"));
    m_controles.push_back(m_sello);
    se->addWidget(m_sello, 0, 0, 1, 3);
    const auto archivo = [&](int fila, const char *nombre, const char *etiqueta, const char *boton) {
        auto *l = new QLabel(QString::fromUtf8(etiqueta), sello);
        auto *e = new QLineEdit(sello);
        e->setObjectName(QString::fromLatin1(nombre));
        auto *b = new QPushButton(QString::fromUtf8(boton), sello);
        b->setObjectName(QStringLiteral("Buscar") + QString::fromLatin1(nombre).mid(7));
        se->addWidget(l, fila, 0);
        se->addWidget(e, fila, 1);
        se->addWidget(b, fila, 2);
        m_controlesSello.insert(m_controlesSello.end(), {l, e, b});
        return std::pair{e, b};
    };
    auto [llave, buscaLlave] =
        archivo(1, "ArchivoLlavePrivada", "Llave privada (*.key):", "Buscar Llave Privada");
    auto [cert, buscaCert] = archivo(2, "ArchivoCertificado", "Certificado (*.cer):", "Buscar Certificado");
    m_archivoLlave = llave;
    m_archivoCertificado = cert;
    auto *cargar = new QPushButton(QStringLiteral("Cargar Archivos"), sello);
    cargar->setObjectName(QStringLiteral("bValidaArchivosSello"));
    se->addWidget(cargar, 3, 2);
    m_certificado = new QPlainTextEdit(sello);
    m_certificado->setObjectName(QStringLiteral("Certificado"));
    m_certificado->setReadOnly(true);
    se->addWidget(m_certificado, 4, 0, 1, 3);
    m_controlesSello.insert(m_controlesSello.end(), {cargar, m_certificado});
    m_paginas->addTab(sello, QStringLiteral("Sello Digital"));

    setFirstControl(codigo);
    connect(m_sello, &QCheckBox::toggled, this, &EditaRazonSocial::selloClick);
    connect(buscaLlave, &QPushButton::clicked, this,
            [this] { buscaArchivo(m_archivoLlave, QStringLiteral("Llave Privada"), QStringLiteral("key")); });
    connect(buscaCert, &QPushButton::clicked, this, [this] {
        buscaArchivo(m_archivoCertificado, QStringLiteral("Certificado"), QStringLiteral("cer"));
    });
    connect(cargar, &QPushButton::clicked, this, &EditaRazonSocial::cargaArchivos);
    // The seal's controls follow the flag however it changes (a click, a record moved to, a load).
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            muestraCertificado();
        }
        selloClick();
    });
    resize(760, 520);
}

// The base's data source outlives this part of the dialog: its last notifications must not
// reach the certificate memo.
EditaRazonSocial::~EditaRazonSocial()
{
    disconnect(dataSource(), nullptr, this, nullptr);
    m_entidad->setLookupDataset(nullptr);
}

QWidget *EditaRazonSocial::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return findChild<QWidget *>(campo);
}

void EditaRazonSocial::conectaDatos()
{
    VelaLookupDataSet &rs = m_dm.cdsRSocial();
    rs.conectar();
    dataSource()->setDataSet(&rs);
    enlazaControlesPorNombre(m_controles, dataSource());
    VelaLookupDataSet *estados = estadosRazonesSociales(m_dm);
    if (estados != nullptr) {
        estados->conectar();
    }
    m_entidad->setLookupDataset(estados);
    m_entidad->setDataSource(dataSource());
    m_entidad->setDataField(QStringLiteral("RS_ENTIDAD"));
    muestraCertificado();
}

void EditaRazonSocial::habilitaControles()
{
    BaseEdicion::habilitaControles();
    selloClick();
}

void EditaRazonSocial::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
    m_archivoLlave->clear();
    m_archivoCertificado->clear();
    selloClick();
}

void EditaRazonSocial::doLookup()
{
    BaseEdicion::doLookup();
    buscaRegistro(QString::fromUtf8("Código"), windowTitle(), QStringLiteral("RS_CODIGO"), m_dm.cdsRSocial());
}

void EditaRazonSocial::selloClick()
{
    const bool activo = m_sello->isChecked();
    for (QWidget *w : m_controlesSello) {
        w->setEnabled(activo);
    }
}

void EditaRazonSocial::buscaArchivo(QLineEdit *edit, const QString &descripcion, const QString &extension)
{
    DialogoArchivo dialogo;
    dialogo.filtro = QStringLiteral("%1|*.%2|Todos|*.*").arg(descripcion, extension);
    edit->setText(abreDialogoArchivo(dialogo, edit->text(), extension));
}

void EditaRazonSocial::muestraCertificado()
{
    ClientDataSet *ds = dataSource()->dataSet();
    m_certificado->setPlainText(ds != nullptr && ds->isActive() && !ds->isEmpty()
                                    ? razones_sociales::textoCertificado(*ds)
                                    : QString());
}

void EditaRazonSocial::cargaArchivos()
{
    const QString rutaLlave = m_archivoLlave->text().trimmed();
    const QString rutaCertificado = m_archivoCertificado->text().trimmed();
    if (rutaLlave.isEmpty() || rutaCertificado.isEmpty()) {
        dialogoError(windowTitle(), kRsFaltanRutas, 0);
        return;
    }
    std::optional<QString> password = preguntaPassWordSAT();
    if (!password) {
        dialogoAdvertencia(windowTitle(), kRsFaltaClave, 0, MsgDlgBtn::mbOK);
        return;
    }
    const std::optional<QByteArray> llave = rsLeeArchivo(rutaLlave);
    if (!llave) {
        password->fill(QChar(u' '));
        muestraErrorArchivosSello(kRsErrorLlave, kRsNoSeLee.arg(rutaLlave));
        return;
    }
    const std::optional<QByteArray> certificado = rsLeeArchivo(rutaCertificado);
    if (!certificado) {
        password->fill(QChar(u' '));
        muestraErrorArchivosSello(kRsErrorCertificado, kRsNoSeLee.arg(rutaCertificado));
        return;
    }
    const CargaSelloSat carga =
        SatSealLoader::crea()->carga(*llave, *password, *certificado, hoyRazonesSociales(m_dm));
    password->fill(QChar(u' '));
    if (carga.error) {
        muestraErrorArchivosSello(carga.error->archivo == ErrorSelloSat::Archivo::LlavePrivada
                                      ? kRsErrorLlave
                                      : kRsErrorCertificado,
                                  carga.error->detalle);
        return;
    }
    razones_sociales::aplicaSello(m_dm.cdsRSocial(), *carga.sello);
    muestraCertificado();
}

} // namespace cardo
