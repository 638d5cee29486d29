#pragma once

#include "reportes/campo_master.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace cardo {

class VelaFecha;

// The range of one filter item, in the panel of its kind: a free condition, a range or list of an
// entity's codes, a selection of a fixed list's values, dates, or yes/no. The user's edits go
// straight into the item shown (not owned); alCambiar follows each of them.
class PanelRangoFiltro final : public QWidget
{
    Q_OBJECT
public:
    explicit PanelRangoFiltro(QWidget *parent = nullptr);
    ~PanelRangoFiltro() override;

    // Shows the item's panel with its values; null hides every panel.
    void muestra(FiltroOpciones *item);
    FiltroOpciones *item() const { return m_item; }
    QGroupBox *panel(TipoRango tipo) const;

    // The search of an entity's codes (true with the chosen code) and the default date.
    std::function<bool(int entidad, QString &llave)> buscaDialogo;
    std::function<DateTime()> fechaDefault;
    std::function<void()> alCambiar;

private:
    void ocultaPaneles();
    void guardaEntidad(int eleccion);
    void guardaLista(int eleccion);
    void guardaChecks();
    void buscaLlave(QLineEdit *edit, bool lista);
    void cambio();
    DateTime fechaInicialDefault() const;

    FiltroOpciones *m_item = nullptr;
    bool m_cargando = false;

    QGroupBox *m_abierto;
    QPlainTextEdit *m_abiertoFiltro;
    QGroupBox *m_rangoEntidad;
    QButtonGroup *m_opcionesEntidad;
    QLineEdit *m_inicial;
    QLineEdit *m_final;
    QLineEdit *m_listaEntidad;
    QToolButton *m_buscaInicial;
    QToolButton *m_buscaFinal;
    QToolButton *m_buscaLista;
    QLabel *m_inicialLbl;
    QLabel *m_finalLbl;
    QGroupBox *m_rangoLista;
    QButtonGroup *m_opcionesLista;
    QListWidget *m_valores;
    QGroupBox *m_campoFecha;
    VelaFecha *m_fechaInicial;
    VelaFecha *m_fechaFinal;
    QGroupBox *m_booleano;
    QButtonGroup *m_opcionesBool;
};

} // namespace cardo
