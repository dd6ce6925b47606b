// The non-template parts of Asio and Beast, compiled once here instead of in every file that
// includes them (BOOST_ASIO_SEPARATE_COMPILATION and BOOST_BEAST_SEPARATE_COMPILATION are set
// for everything that links dana_server).
#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
