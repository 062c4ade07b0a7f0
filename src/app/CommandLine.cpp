namespace brim {}
