#pragma once

#include "reportes/motor/paginas.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace cardo {

// The page range and copies to print: "Rango de Páginas:", "Al:" and "# Copias:" (1 to 100).
class RangoPaginas final : public QDialog
{
    Q_OBJECT
public:
    explicit RangoPaginas(QWidget *parent = nullptr);

    int inicial() const;
    int final_() const;
    int copias() const;
    void setInicial(int valor);
    void setFinal(int valor);
    void setCopias(int valor);

    void accept() override;

private:
    QLineEdit *m_inicial;
    QLineEdit *m_final;
    QSpinBox *m_copias;
};

// Shows the page range dialog with the three values; true on OK, and then the values typed.
// Tests replace the dialog with setPideRangoPaginas.
bool pideRangoPaginas(int &inicial, int &final_, int &copias);
void setPideRangoPaginas(std::function<bool(int &, int &, int &)> sustituto);

// The preview of prepared pages: zoom to the whole page, to 100% and to the page width, page
// moves by buttons and keys (Escape closes; Page Up/Down, with Ctrl the first/last page; Home;
// End), the left button zooms in and the right one out, and "Imprimir" asks for a range and
// copies and prints. Shown as soon as it is made; it frees itself when closed.
class Preview final : public QWidget
{
    Q_OBJECT
public:
    Preview(std::shared_ptr<ReportePreparado> reporte, const QString &caption, QWidget *parent = nullptr);

    int paginaActual() const { return m_pagina; }
    int zoom() const { return m_zoom; }
    QString status() const;
    void setShowGrafica(bool on);
    bool showGrafica() const;
    // What the "Gráfica" button opens (the chart of the listing previewed); it shows the button.
    void setGrafica(std::function<void(QWidget *padre)> abre);
    void abreGrafica();
    const ReportePreparado &reporte() const { return *m_reporte; }

    void irAPagina(int pagina);
    void zoomPagina();
    void zoom100();
    void zoomAncho();
    void imprime();

    // The printing that "Imprimir" ends in (the printer output of the engine).
    static void setImpresion(std::function<bool(const ReportePreparado &)> imprime);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void actualiza();

    std::shared_ptr<ReportePreparado> m_reporte;
    QScrollArea *m_area;
    QWidget *m_hoja;
    QLabel *m_status;
    QAction *m_grafica;
    QAction *m_ancho;
    QAction *m_completa;
    QAction *m_cien;
    std::function<void(QWidget *)> m_abreGrafica;
    int m_pagina = 1;
    int m_zoom = 100;
    enum class Ajuste { Ninguno, Pagina, Ancho } m_ajuste = Ajuste::Ancho;
};

} // namespace cardo
