// Keeps test_support a real library before any helper lands here.
namespace test_support {}
