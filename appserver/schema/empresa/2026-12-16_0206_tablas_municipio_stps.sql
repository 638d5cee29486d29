-- The municipality's number in the labour ministry's catalogue, reported with the training records.

ALTER TABLE MUNICIPIO ADD COLUMN TB_STPS INTEGER;
