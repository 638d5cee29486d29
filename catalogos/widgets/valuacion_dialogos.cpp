#include "catalogos/widgets/valuacion_dialogos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/valuacion.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kValCaption = QString::fromUtf8("Valuación de Puesto");
const QString kValAdvertencia = QStringLiteral("Advertencia");
const QString kValSinTerminar = QString::fromUtf8(
    "No se han terminado de evaluar todos los subfactores, ¿ Desea Continuar con el  Cambio de status ?");
const QString kValSinNivel = QStringLiteral("< Sin contestar >");

Field &valCampo(ClientDataSet &d, const char *nombre)
{
    return d.field(QString::fromLatin1(nombre));
}

template <class W> W *valNombra(W *w, const char *campo, std::vector<QWidget *> &controles)
{
    w->setObjectName(QString::fromLatin1(campo));
    controles.push_back(w);
    return w;
}

// The header's controls show the valuation and are never edited here; each control suits its
// field's type (a text edit takes only texts).
template <class W> W *valSoloLectura(W *w, const char *campo, std::vector<QWidget *> &controles, int ancho)
{
    valNombra(w, campo, controles);
    w->setReadOnlyBound(true);
    w->setReadOnly(true);
    if (ancho > 0) {
        w->setMaximumWidth(ancho);
    }
    return w;
}

VelaDBNumero *valNumeroSoloLectura(QWidget *padre, const char *campo, std::vector<QWidget *> &controles,
                                   int ancho)
{
    auto *n = valSoloLectura(new VelaDBNumero(padre), campo, controles, ancho);
    n->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    return n;
}

QPlainTextEdit *valDescripcion(QWidget *padre)
{
    auto *t = new QPlainTextEdit(padre);
    t->setReadOnly(true);
    t->setMinimumHeight(70);
    return t;
}

} // namespace

EditCatValuaciones::EditCatValuaciones(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_fuentePuntos(new DataSource(this))
{
    setObjectName(QStringLiteral("EditCatValuaciones"));
    setWindowTitle(kValCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *raiz = new QVBoxLayout(areaEdicion());
    raiz->setContentsMargins(12, 8, 12, 8);

    // The valuation's header, never edited here.
    auto *encabezado = new QFormLayout;
    QWidget *area = areaEdicion();
    encabezado->addRow(QStringLiteral("Folio:"), valNumeroSoloLectura(area, "VP_FOLIO", m_controles, 80));
    const auto dosCampos = [&](QWidget *codigo, const char *nombre) {
        auto *fila = new QHBoxLayout;
        fila->addWidget(codigo);
        fila->addWidget(valSoloLectura(new VelaDBEdit(area), nombre, m_controles, 0), 1);
        return fila;
    };
    encabezado->addRow(QStringLiteral("Plantilla:"),
                       dosCampos(valNumeroSoloLectura(area, "VL_CODIGO", m_controles, 60), "VL_NOMBRE"));
    encabezado->addRow(
        QStringLiteral("Puesto:"),
        dosCampos(valSoloLectura(new VelaDBEdit(area), "PU_CODIGO", m_controles, 80), "PU_DESCRIP"));
    encabezado->addRow(QStringLiteral("Fecha:"),
                       valSoloLectura(new VelaDBFecha(area), "VP_FECHA", m_controles, 130));
    raiz->addLayout(encabezado);

    m_paginas = new QStackedWidget(area);
    // The answer page.
    auto *respuesta = new QWidget(m_paginas);
    auto *formaRespuesta = new QFormLayout(respuesta);
    m_orden = new QLabel(respuesta);
    m_factor = new QLabel(respuesta);
    m_subfactor = new QLabel(respuesta);
    m_subfactor->setWordWrap(true);
    m_factor->setWordWrap(true);
    formaRespuesta->addRow(QStringLiteral("Subfactor #:"), m_orden);
    formaRespuesta->addRow(QStringLiteral("Factor:"), m_factor);
    formaRespuesta->addRow(QStringLiteral("Subfactor:"), m_subfactor);
    m_nivel = new QComboBox(respuesta);
    m_nivel->setObjectName(QStringLiteral("VT_CUAL"));
    m_nivel->setMinimumWidth(320);
    formaRespuesta->addRow(QStringLiteral("Nivel:"), m_nivel);
    m_puntos = new QLabel(respuesta);
    formaRespuesta->addRow(QStringLiteral("Puntos:"), m_puntos);
    auto *observaciones = valNombra(new MemoTabla(respuesta), "VT_COMENTA", m_controlesPuntos);
    observaciones->setMinimumHeight(50);
    formaRespuesta->addRow(QStringLiteral("Observaciones:"), observaciones);
    auto *descripciones = new QTabWidget(respuesta);
    m_descFactor = valDescripcion(descripciones);
    m_descSubfactor = valDescripcion(descripciones);
    descripciones->addTab(m_descFactor, QString::fromUtf8("Descripción de Factor"));
    descripciones->addTab(m_descSubfactor, QString::fromUtf8("Descripción de Subfactor"));
    formaRespuesta->addRow(descripciones);
    m_paginas->addWidget(respuesta);

    // The summary page.
    auto *resumen = new QWidget(m_paginas);
    auto *formaResumen = new QFormLayout(resumen);
    m_status = valNombra(new VelaDBKeyCombo(resumen), "VP_STATUS", m_controles);
    m_status->setListaFija(ListasFijas::lfStatusValuacion);
    m_status->setMaximumWidth(160);
    formaResumen->addRow(QStringLiteral("Status:"), m_status);
    m_usuario = new QLabel(resumen);
    formaResumen->addRow(QStringLiteral("Modificado por:"), m_usuario);
    m_total = new QLabel(resumen);
    m_respuestas = new QLabel(resumen);
    formaResumen->addRow(QStringLiteral("Total de puntos:"), m_total);
    formaResumen->addRow(QStringLiteral("Subfactores contestados:"), m_respuestas);
    auto *grado = new QHBoxLayout;
    auto *numeroGrado = valNombra(new VelaDBNumero(resumen), "VP_GRADO", m_controles);
    numeroGrado->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    numeroGrado->setMaximumWidth(70);
    grado->addWidget(numeroGrado);
    m_recalculo = new QPushButton(QStringLiteral("Recalcular Grado"), resumen);
    m_recalculo->setObjectName(QStringLiteral("BtnRecalculo"));
    grado->addWidget(m_recalculo);
    grado->addStretch(1);
    formaResumen->addRow(QStringLiteral("Grado:"), grado);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(valNombra(new VelaDBFecha(resumen), "VP_FEC_INI", m_controles));
    periodo->addWidget(new QLabel(QStringLiteral("al"), resumen));
    periodo->addWidget(valNombra(new VelaDBFecha(resumen), "VP_FEC_FIN", m_controles));
    periodo->addStretch(1);
    formaResumen->addRow(QString::fromUtf8("Período de Valuación:"), periodo);
    auto *mercado = new QHBoxLayout;
    auto *codigoMercado = valNombra(new VelaDBEdit(resumen), "VP_PT_CODE", m_controles);
    codigoMercado->setMaxLength(6);
    codigoMercado->setMaximumWidth(80);
    mercado->addWidget(codigoMercado);
    auto *nombreMercado = valNombra(new VelaDBEdit(resumen), "VP_PT_NOM", m_controles);
    nombreMercado->setMaxLength(40);
    mercado->addWidget(nombreMercado, 1);
    auto *gradoMercado = valNombra(new VelaDBNumero(resumen), "VP_PT_GRAD", m_controles);
    gradoMercado->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    gradoMercado->setMaximumWidth(60);
    mercado->addWidget(gradoMercado);
    formaResumen->addRow(QStringLiteral("Puesto Tipo Mercado:"), mercado);
    auto *comentarios = valNombra(new MemoTabla(resumen), "VP_COMENTA", m_controles);
    comentarios->setMinimumHeight(60);
    formaResumen->addRow(QStringLiteral("Comentarios:"), comentarios);
    m_paginas->addWidget(resumen);
    raiz->addWidget(m_paginas, 1);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    m_anterior = new QPushButton(QStringLiteral("< Anterior"), area);
    m_anterior->setObjectName(QStringLiteral("Anterior"));
    m_siguiente = new QPushButton(QStringLiteral("Siguiente >"), area);
    m_siguiente->setObjectName(QStringLiteral("Siguiente"));
    botones->addWidget(m_anterior);
    botones->addWidget(m_siguiente);
    raiz->addLayout(botones);

    connect(m_siguiente, &QPushButton::clicked, this, &EditCatValuaciones::avanza);
    connect(m_anterior, &QPushButton::clicked, this, &EditCatValuaciones::retrocede);
    connect(m_nivel, &QComboBox::activated, this, &EditCatValuaciones::eligeNivel);
    connect(m_status, &QComboBox::activated, this, [this](int) { revisaStatus(); });
    connect(m_recalculo, &QPushButton::clicked, this,
            [this] { ValuacionCatalogos::recalculaGrado(m_dm, m_totalPuntos); });
    setFirstControl(m_nivel);
    resize(620, 600);
}

bool EditCatValuaciones::enResumen() const
{
    return m_paginas->currentIndex() == 1;
}

void EditCatValuaciones::conectaDatos()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    puntos.refrescar();
    m_dm.cdsPuntosNivel().refrescar();
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    dataSource()->setDataSet(&v);
    m_fuentePuntos->setDataSet(&puntos);
    enlazaControlesPorNombre(m_controles, dataSource());
    enlazaControlesPorNombre(m_controlesPuntos, m_fuentePuntos);
}

void EditCatValuaciones::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    QString mensaje;
    const bool puede = puedeModificar(mensaje);
    m_nivel->setEnabled(puede);
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    m_paginas->setCurrentIndex(0);
    m_siguiente->setEnabled(true);
    m_anterior->setEnabled(false);
    puntos.first();
    muestraRespuesta();
    const bool primeraAbierta = !puntos.isEmpty() && valCampo(puntos, "VT_CUAL").asInteger() == 0;
    if (!primeraAbierta && ValuacionCatalogos::estado(m_dm).agregandoVal) {
        // An existing valuation opens at its first open question, or at the summary.
        while (!enResumen() && (puntos.isEmpty() || valCampo(puntos, "VT_CUAL").asInteger() != 0)) {
            avanza();
        }
    }
    if (!enResumen()) {
        m_nivel->setFocus();
    }
}

void EditCatValuaciones::muestraRespuesta()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    m_mostrando = true;
    m_nivel->clear();
    m_factor->clear();
    m_subfactor->clear();
    m_descFactor->clear();
    m_descSubfactor->clear();
    m_orden->clear();
    m_puntos->clear();
    if (puntos.isEmpty()) {
        m_mostrando = false;
        return;
    }
    const int subfactor = valCampo(puntos, "VT_ORDEN").asInteger();
    m_orden->setText(QString::number(subfactor));
    VelaLookupDataSet &subfactores = m_dm.cdsSubfactores();
    if (subfactores.locate(QStringLiteral("VS_ORDEN"), OleVariant(subfactor))) {
        m_subfactor->setText(valCampo(subfactores, "VS_CODIGO").asString() + QStringLiteral(" - ") +
                             valCampo(subfactores, "VS_NOMBRE").asString());
        m_descSubfactor->setPlainText(valCampo(subfactores, "VS_DESCRIP").asString());
        VelaLookupDataSet &factores = m_dm.cdsValFactores();
        if (factores.locate(QStringLiteral("VF_ORDEN"),
                            OleVariant(valCampo(subfactores, "VF_ORDEN").asInteger()))) {
            m_factor->setText(valCampo(factores, "VF_CODIGO").asString() + QStringLiteral(" - ") +
                              valCampo(factores, "VF_NOMBRE").asString());
            m_descFactor->setPlainText(valCampo(factores, "VF_DESCRIP").asString());
        }
    }
    // The scale of the answer's subfactor, the chosen level selected.
    m_nivel->addItem(kValSinNivel, 0);
    VelaLookupDataSet &niveles = m_dm.cdsPuntosNivel();
    const int cual = valCampo(puntos, "VT_CUAL").asInteger();
    const QLocale local;
    for (int i = 0; i < niveles.recordCount(); ++i) {
        if (valCampo(niveles, "VS_ORDEN").cellAt(i).asInteger() != subfactor) {
            continue;
        }
        const int orden = valCampo(niveles, "VN_ORDEN").cellAt(i).asInteger();
        m_nivel->addItem(QStringLiteral("%1  %2 (%3 puntos)")
                             .arg(valCampo(niveles, "VN_CODIGO").cellAt(i).asString(),
                                  valCampo(niveles, "VN_NOMBRE").cellAt(i).asString(),
                                  local.toString(valCampo(niveles, "VN_PUNTOS").cellAt(i).asFloat(), 'f', 2)),
                         orden);
        if (orden == cual) {
            m_nivel->setCurrentIndex(m_nivel->count() - 1);
        }
    }
    m_puntos->setText(local.toString(valCampo(puntos, "VT_PUNTOS").asFloat(), 'f', 2));
    m_mostrando = false;
}

void EditCatValuaciones::eligeNivel(int indice)
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    if (m_mostrando || puntos.isEmpty() || indice < 0) {
        return;
    }
    if (puntos.state() == DataSetState::Browse) {
        puntos.edit();
    }
    valCampo(puntos, "VT_CUAL").setAsInteger(m_nivel->itemData(indice).toInt());
    puntos.post();
    m_puntos->setText(QLocale().toString(valCampo(puntos, "VT_PUNTOS").asFloat(), 'f', 2));
}

void EditCatValuaciones::avanza()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    if (enResumen()) {
        return;
    }
    puntos.postData();
    puntos.next();
    if (puntos.eof() || puntos.isEmpty()) {
        muestraResumen();
        return;
    }
    muestraRespuesta();
    m_anterior->setEnabled(true);
    m_nivel->setFocus();
}

void EditCatValuaciones::retrocede()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    if (enResumen()) {
        m_paginas->setCurrentIndex(0);
        puntos.last();
        muestraRespuesta();
        m_siguiente->setEnabled(!puntos.isEmpty());
        m_anterior->setEnabled(puntos.recordCount() > 1);
    } else {
        puntos.postData();
        puntos.prior();
        muestraRespuesta();
        m_siguiente->setEnabled(true);
        m_anterior->setEnabled(puntos.recNo() > 1);
    }
    if (m_nivel->isEnabled()) {
        m_nivel->setFocus();
    }
}

void EditCatValuaciones::muestraResumen()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    const ValuacionCatalogos::Totales t = ValuacionCatalogos::obtieneTotales(m_dm);
    m_totalPuntos = t.puntos;
    m_numFinales = t.respuestas;
    m_total->setText(QLocale().toString(t.puntos, 'f', 2));
    m_respuestas->setText(QString::number(t.respuestas));
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    const ContextoCatalogos &c = m_dm.contexto();
    const int usuario = valCampo(v, "US_CODIGO").asInteger();
    m_usuario->setText(c.usuarioActivo && c.usuarioActivo().codigo == usuario ? c.usuarioActivo().nombre
                                                                              : QString::number(usuario));
    m_paginas->setCurrentIndex(1);
    m_siguiente->setEnabled(false);
    m_anterior->setEnabled(true);
    m_status->setFocus();
    (void)puntos;
}

void EditCatValuaciones::revisaStatus()
{
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    const int elegido = m_status->currentIndex();
    if (elegido != 1 || m_dm.cdsValPuntos().recordCount() == m_numFinales) {
        return;
    }
    if (!dsDialogoAdvertenciaConfirma(kValAdvertencia, kValSinTerminar)) {
        // Back to the stored status.
        const int guardado = v.isEmpty() ? 0 : valCampo(v, "VP_STATUS").asInteger();
        if (v.state() != DataSetState::Browse && !v.isEmpty()) {
            Field &status = valCampo(v, "VP_STATUS");
            const OleVariant original = status.oldValue();
            status.setAsInteger(original.isNull() || original.isEmpty() ? guardado : original.toInt());
        }
        m_status->setCurrentIndex(valCampo(v, "VP_STATUS").asInteger());
    }
}

QDialog *creaDialogoValuacion(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String("cdsValuaciones")) {
        return new EditCatValuaciones(dm);
    }
    return nullptr;
}

} // namespace cardo
