#pragma once

#include "process/widgets/vela_cx_wizard.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace cardo {

// The basic wizard form: a stack of pages with a header (title and description of the page),
// the buttons Atras, Siguiente, Cancelar and Aplicar, and the keyboard rules of the wizards:
// Enter moves to the next control (Shift+Enter to the previous) instead of pressing a button,
// except on a button, a list or a memo; Esc closes the form at once. The first page is
// "Parametros", the last "Ejecucion" with the summary box; wizards insert their pages between.
class CxWizardBasico : public QDialog
{
    Q_OBJECT
public:
    explicit CxWizardBasico(QWidget *parent = nullptr);

    VelaCXWizard &wizard() { return m_wizard; }
    QStackedWidget *wizardControl() const { return m_paginas; }
    QWidget *paginaParametros() const { return m_parametros; }
    QWidget *paginaEjecucion() const { return m_ejecucion; }
    QGroupBox *grupoParametros() const { return m_grupoParametros; }
    QLabel *advertencia() const { return m_advertencia; }
    QPushButton *anterior() const { return m_anterior; }
    QPushButton *siguiente() const { return m_siguiente; }
    QPushButton *salir() const { return m_salir; }
    QPushButton *ejecutar() const { return m_ejecutar; }

    // A page before Ejecucion with its header texts; returns its index.
    int agregaPagina(QWidget *pagina, const QString &titulo, const QString &descripcion);
    void setEncabezado(QWidget *pagina, const QString &titulo, const QString &descripcion);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A button of the page control was pressed.
    void botonPresionado(QPushButton *boton);
    // The header and the buttons again, after the wizard changed its pages.
    void actualizaPagina() { paginaCambiada(); }

private:
    void paginaCambiada();
    void mueveFoco(bool atras);

    VelaCXWizard m_wizard;
    QLabel *m_titulo = nullptr;
    QLabel *m_descripcion = nullptr;
    QStackedWidget *m_paginas = nullptr;
    QWidget *m_parametros = nullptr;
    QWidget *m_ejecucion = nullptr;
    QGroupBox *m_grupoParametros = nullptr;
    QLabel *m_advertencia = nullptr;
    QPushButton *m_anterior = nullptr;
    QPushButton *m_siguiente = nullptr;
    QPushButton *m_salir = nullptr;
    QPushButton *m_ejecutar = nullptr;
};

} // namespace cardo
