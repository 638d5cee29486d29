-- The last employee a run went through, shown in its log as "Último Empleado".
ALTER TABLE PROCESO ADD COLUMN CB_CODIGO INTEGER DEFAULT 0;
