#pragma once

#include "ui/forms/base_edicion.h"

#include <functional>

class QLabel;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaDBEdit;

// "Edición de Documentos": one document of the active employee's file: its type, observations and
// the stored file, read from disk, viewed with the desktop (allowed types only) and written back to
// disk. A replaced file is stored only when the record is saved.
class EditEmpDocumento final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 629;
    static constexpr int kAyuda = 1000004;

    explicit EditEmpDocumento(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditEmpDocumento() override;

    VelaDBEdit *tipo() const { return m_tipo; }
    QLabel *nombre() const { return m_nombre; }
    QLabel *descripcion() const { return m_descripcion; }
    QPushButton *leerDisco() const { return m_leer; }
    QPushButton *verDocumento() const { return m_ver; }
    QPushButton *grabarDisco() const { return m_grabar; }
    // The file choices (a test gives its own); unset: the open and save dialogs. The save choice
    // gets the proposed name and the filter entry of the stored extension (1 to 9, 0 for none).
    std::function<QString()> eligeArchivoLectura;
    std::function<QString(const QString &propuesto, int filtro)> eligeArchivoEscritura;

    void leeDeDisco();
    void muestraDocumento();
    void grabaADisco();

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int filtroExtension() const;

    DmRecursos &m_dm;
    VelaDBEdit *m_tipo;
    QLabel *m_nombre;
    QLabel *m_descripcion;
    QPushButton *m_leer;
    QPushButton *m_ver;
    QPushButton *m_grabar;
    std::vector<QWidget *> m_controles;
};

} // namespace cardo
