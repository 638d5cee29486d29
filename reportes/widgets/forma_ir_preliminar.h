#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace cardo {

class FastForm;

// "Preliminar de Impresión Rápida": the forms of a quick print one at a time, as the engine lays
// them out (every copy, without codes), with "Primero", "Siguiente", "Ultimo" and "Imprimir",
// which closes the window with OK so that the report goes on to print.
class FormaIRPreliminar final : public QDialog
{
    Q_OBJECT
public:
    explicit FormaIRPreliminar(FastForm &motor, QWidget *parent = nullptr);

    void primero();
    void siguiente();
    void ultimo();

    QPlainTextEdit *memo() const { return m_memo; }
    QLabel *pagina() const { return m_pagina; }
    QPushButton *primeroBtn() const { return m_primero; }
    QPushButton *siguienteBtn() const { return m_siguiente; }
    QPushButton *ultimoBtn() const { return m_ultimo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void muestraTexto();

    FastForm &m_motor;
    QScrollArea *m_area;
    QPlainTextEdit *m_memo;
    QLabel *m_pagina;
    QPushButton *m_primero;
    QPushButton *m_siguiente;
    QPushButton *m_ultimo;
    QPushButton *m_imprimir;
    int m_numero = 1;
};

} // namespace cardo
