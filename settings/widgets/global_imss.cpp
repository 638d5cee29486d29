#include "settings/widgets/global_imss.h"

#include "foundation/sql_filter.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/widgets/vela_radio_group.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kImssUmaUnDigito =
    "El valor del tipo de crédito UMA tiene que ser de un solo dígito.";
static const char *const kImssFiltroConceptos = "CO_NUMERO < 1000";

GlobalImss::GlobalImss(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalImss"));
    setWindowTitle(QStringLiteral("IMSS/INFONAVIT"));
    setIndexDerechos(494);
    setHelpContext(65107);
    m_paginas = creaPaginas();
    QFormLayout *f = nullptr;
    QGroupBox *g = nullptr;
    const auto edit = [&f, &g](int numero, const char *caption) {
        return agregaEdit(f, numero, QString::fromUtf8(caption), g, 280);
    };
    const auto check = [&f, &g](int numero, const char *caption) {
        return agregaCheck(f, numero, QString::fromUtf8(caption), g);
    };
    const auto concepto = [&f, &g](int numero, const char *caption) {
        auto *l = creaGlobal<VelaKeyLookup>(numero, g);
        l->setFiltro(QString::fromLatin1(kImssFiltroConceptos));
        l->setEditarSoloActivos(true);
        return std::pair{l, agregaFila(f, QString::fromUtf8(caption), l)};
    };

    // ---- IMSS ----
    auto *imss = new QWidget(m_paginas);
    auto *colImss = new QVBoxLayout(imss);
    g = creaGrupo(QStringLiteral(" Fórmulas módulo 18 "), imss, f);
    edit(63, "Percepciones:");
    edit(64, "Días:");
    colImss->addWidget(g);
    g = creaGrupo(QStringLiteral(" Enlace SUA "), imss, f);
    const struct
    {
        int numero;
        const char *caption;
        const char *hint;
    } archivos[] = {
        {65, "Archivo de empleados:", "Buscar Archivo de Empleados"},
        {66, "Archivo de movimientos:", "Buscar Archivo de Movimientos"},
        {67, "Directorio de datos:", "Buscar Directorio de Datos"},
        {198, "Archivo de datos afiliatorios:", "Buscar Archivo de Datos afiliatorios"},
        {199, "Archivo de INFONAVIT:", "Buscar Archivo de INFONAVIT"},
        {200, "Archivo de datos de incapacidad:", "Buscar Archivo de datos de Incapacidad"},
    };
    for (const auto &a : archivos) {
        auto *fila = new QWidget(g);
        auto *h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = creaGlobal<VelaEdit>(a.numero, fila);
        e->setMinimumWidth(280);
        auto *b = new QPushButton(QStringLiteral("..."), fila);
        b->setObjectName(QStringLiteral("Busca%1").arg(a.numero));
        b->setToolTip(QString::fromUtf8(a.hint));
        b->setFixedWidth(28);
        h->addWidget(e, 1);
        h->addWidget(b);
        agregaFila(f, QString::fromUtf8(a.caption), fila)->setBuddy(e);
        if (a.numero == 67) {
            connect(b, &QPushButton::clicked, this, [this, e] { e->setText(buscaDirectorio(e->text())); });
        } else {
            connect(b, &QPushButton::clicked, this,
                    [this, e, titulo = b->toolTip()] { buscaArchivo(e, titulo); });
        }
    }
    check(69, "Borrar archivos:");
    check(214, "Incluir faltas injustificadas:");
    m_creditoUma = creaGlobal<VelaEdit>(327, g);
    m_creditoUma->setMaximumWidth(60);
    agregaFila(f, QStringLiteral("Valor de tipo de crédito UMA:"), m_creditoUma);
    // Kept with the others but not offered to the user.
    auto *primera = creaGlobal<VelaFecha>(68, g);
    QLabel *etiquetaPrimera = agregaFila(f, QStringLiteral("Fecha primera exportación:"), primera);
    f->setRowVisible(etiquetaPrimera, false);
    colImss->addWidget(g);
    g = creaGrupo(QStringLiteral(" Cálculo de aportaciones "), imss, f);
    concepto(62, "Concepto adicional retiro:");
    m_descuentoObrero = agregaLista(f, 340, QStringLiteral("Aplicar descuento de cuota obrera:"),
                                    ListasFijas::lfAplicaDescuentoCoutoObrero, g);
    colImss->addWidget(g);
    colImss->addStretch(1);
    m_paginas->addTab(imss, QStringLiteral("IMSS"));

    // ---- INFONAVIT ----
    auto *infonavit = new QWidget(m_paginas);
    auto *colInfonavit = new QVBoxLayout(infonavit);
    g = creaGrupo(QStringLiteral("INFONAVIT"), infonavit, f);
    m_tope = creaGlobal<VelaNumero>(70, g);
    m_tope->setMascaraNumerica(MascaraNumerica::mnVecesSMGDF);
    m_tope->setMaximumWidth(140);
    agregaFila(f, QStringLiteral("Tope amortización INFONAVIT:"), m_tope);
    m_tipoTope = creaGlobal<VelaRadioGroup>(326, g);
    m_tipoTope->setItems({QStringLiteral("Veces SMGDF"), QStringLiteral("Veces UMA")});
    agregaFila(f, QStringLiteral("Tipo de tope de amortización"), m_tipoTope);
    colInfonavit->addWidget(g);
    g = creaGrupo(QStringLiteral("Parámetros de exportación SUA"), infonavit, f);
    m_inicioAmortizacion = agregaLista(f, 159, QStringLiteral("Amortización cuota fija, SMGDF ó UMA:"),
                                       ListasFijas::lfInicioAmortizacion, g);
    m_usarAcumulado = check(203, "Usar acumulado de amortización:");
    const auto [amortizacion, etiquetaAmortizacion] = concepto(204, "Concepto de amortización:");
    m_conceptoAmortizacion = amortizacion;
    m_etiquetaAmortizacion = etiquetaAmortizacion;
    colInfonavit->addWidget(g);
    g = creaGrupo(QStringLiteral("Conceptos de ajustes y conciliación INFONAVIT"), infonavit, f);
    auto *filaConceptos = new QWidget(g);
    auto *hConceptos = new QHBoxLayout(filaConceptos);
    hConceptos->setContentsMargins(0, 0, 0, 0);
    m_conceptos = creaGlobal<VelaEdit>(230, filaConceptos);
    auto *agregar = new QPushButton(QStringLiteral("Agregar Concepto"), filaConceptos);
    agregar->setObjectName(QStringLiteral("AgregarConcepto"));
    agregar->setToolTip(QStringLiteral("Agregar Concepto"));
    hConceptos->addWidget(m_conceptos, 1);
    hConceptos->addWidget(agregar);
    agregaFila(f, QStringLiteral("Conceptos de INFONAVIT:"), filaConceptos)->setBuddy(m_conceptos);
    concepto(231, "Concepto de prov. de vacaciones:");
    colInfonavit->addWidget(g);
    g = creaGrupo(QStringLiteral(" Conciliación INFONAVIT "), infonavit, f);
    agregaLista(f, 292, QStringLiteral("Información de descuentos:"),
                ListasFijas::lfTipoDescConciliaInfonavit, g);
    colInfonavit->addWidget(g);
    g = creaGrupo(QStringLiteral("Ajuste de retención INFONAVIT "), infonavit, f);
    auto *comparacion = creaGlobal<VelaRadioGroup>(232, g);
    comparacion->setItems({QStringLiteral("Acumulado de nómina"), QStringLiteral("Amortización calculada")});
    agregaFila(f, QStringLiteral("Tipo de comparación:"), comparacion);
    auto *prestamo = creaGlobal<VelaKeyLookup>(233, g);
    prestamo->setEditarSoloActivos(true);
    usaTabla(prestamo, "cdsTPresta");
    agregaFila(f, QStringLiteral("Tipo de préstamo de ajuste:"), prestamo);
    colInfonavit->addWidget(g);
    colInfonavit->addStretch(1);
    m_paginas->addTab(infonavit, QStringLiteral("INFONAVIT"));

    // ---- Conciliador IMSS ----
    auto *conciliador = new QWidget(m_paginas);
    auto *colConciliador = new QVBoxLayout(conciliador);
    g = creaGrupo(QStringLiteral(" Créditos Infonavit "), conciliador, f);
    m_fechaAutomatica = check(332, " Determinar fecha automática de movimientos de Créditos Infonavit:");
    QFormLayout *fc = nullptr;
    QGroupBox *creditos = creaGrupo(QString(), g, fc);
    creditos->setObjectName(QStringLiteral("GrupoCreditos"));
    agregaLista(fc, 333, QStringLiteral("Valor de descuento menor en INFONAVIT:"),
                ListasFijas::lfFechaMovInfonavit, creditos);
    agregaLista(fc, 334, QStringLiteral("Valor de descuento mayor en INFONAVIT:"),
                ListasFijas::lfFechaMovInfonavit, creditos);
    agregaLista(fc, 335, QStringLiteral("# Crédito INFONAVIT:"), ListasFijas::lfFechaMovInfonavit, creditos);
    agregaLista(fc, 336, QStringLiteral("Tipo de descuento:"), ListasFijas::lfFechaMovInfonavit, creditos);
    f->addRow(creditos);
    m_grupoCreditos = creditos;
    colConciliador->addWidget(g);
    colConciliador->addStretch(1);
    m_paginas->addTab(conciliador, QStringLiteral("Conciliador IMSS"));

    connect(m_usarAcumulado, &QCheckBox::clicked, this, [this] { reglaAmortizacion(); });
    connect(m_tipoTope, &VelaRadioGroup::itemIndexChanged, this, [this] { reglaTope(); });
    connect(m_fechaAutomatica, &QCheckBox::clicked, this, [this] { reglaCreditos(); });
    connect(agregar, &QPushButton::clicked, this, [this] { agregaConcepto(); });
}

void GlobalImss::formShow()
{
    BaseGlobal::formShow();
    for (VelaKeyCombo *c : {m_inicioAmortizacion, m_descuentoObrero}) {
        if (c->currentIndex() < 0 && c->count() > 0) {
            c->setCurrentIndex(0);
        }
    }
    reglaAmortizacion();
    reglaTope();
    reglaCreditos();
}

void GlobalImss::reglaAmortizacion()
{
    const bool activo = m_usarAcumulado->isChecked();
    m_conceptoAmortizacion->setEnabled(activo);
    m_etiquetaAmortizacion->setEnabled(activo);
}

void GlobalImss::reglaTope()
{
    m_tope->setMascaraNumerica(m_tipoTope->itemIndex() <= 0 ? MascaraNumerica::mnVecesSMGDF
                                                            : MascaraNumerica::mnVecesUMA);
}

void GlobalImss::reglaCreditos()
{
    // The group's labels and lists follow the group.
    m_grupoCreditos->setEnabled(m_fechaAutomatica->isChecked());
}

void GlobalImss::buscaArchivo(QLineEdit *edit, const QString &titulo)
{
    QFileDialog dialogo(this, titulo, edit->text());
    dialogo.setFileMode(QFileDialog::AnyFile);
    if (ejecutaModal(dialogo) == mrOk && !dialogo.selectedFiles().isEmpty()) {
        edit->setText(QDir::toNativeSeparators(dialogo.selectedFiles().constFirst()));
    }
}

void GlobalImss::agregaConcepto()
{
    if (!m_buscaConcepto) {
        return;
    }
    const QStringList partes = m_conceptos->text().split(QLatin1Char(','));
    const int actual = partes.constLast().trimmed().toInt();
    if (const std::optional<int> elegido = m_buscaConcepto(actual)) {
        m_conceptos->setText(
            concatenaFiltro(m_conceptos->text(), QString::number(*elegido), QStringLiteral(",")));
    }
}

void GlobalImss::okClick()
{
    if (m_creditoUma->text().length() >= 2) {
        m_paginas->setCurrentIndex(0);
        dialogoError(windowTitle(), QString::fromUtf8(kImssUmaUnDigito), 0);
        m_creditoUma->setFocus();
        return;
    }
    okBase();
}

} // namespace cardo
