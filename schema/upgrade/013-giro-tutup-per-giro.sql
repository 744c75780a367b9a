-- A month now keeps only the giros open at its end and those its documents moved; a giro's
-- state is its latest row up to the month read, found along this index. The rows an earlier
-- build kept for every giro every month are states all the same and stay.
DELIMITER //
BEGIN NOT ATOMIC
  IF NOT (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
          WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'qoKBGiroTutup' AND INDEX_NAME = 'ix_Giro') <=> 'MK,IdMGiro,Periode' THEN
    ALTER TABLE qoKBGiroTutup DROP KEY IF EXISTS ix_Giro, ADD KEY ix_Giro (MK, IdMGiro, Periode);
  END IF;
END//
DELIMITER ;
